// CVPlannerProvenance: where a planner item came from, and the developer's response to it. A plain value.
// Threads: any (no shared state).
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvanedesign {

struct CVPlannerProvenance {
    std::optional<QString> sourceChannel{};  // labels: CVPlannerVocabulary::sourceChannelLabel
    std::optional<qint64> voteCount{};
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> updatedAt{};
    std::optional<QString> developerResponse{};
    bool developerResponsePublic = false;
    std::optional<QDateTime> developerRespondedAt{};

    // Dates compare as instants, whatever zone they carry.
    friend bool operator==(const CVPlannerProvenance&, const CVPlannerProvenance&) = default;

    // The response (empty when absent), trimmed of white space and line breaks.
    QString trimmedDeveloperResponse() const;
    // The public flag counts only with a response that is not blank.
    bool hasPublicResponse() const;
    // True when nothing is carried: the public flag alone does not count, a blank source channel does.
    bool isEmpty() const;
};

}  // namespace corvanedesign
