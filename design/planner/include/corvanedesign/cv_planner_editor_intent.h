// CVPlannerEditorIntent: one request from the planner editor to its host, as a sum of ten cases. The host
// carries each out with its own code and answers with one CVPlannerEditorResult.
//
// Guarantees: a plain value. Two intents are equal when they are the same case with equal payloads, field by
// field (a save compares whole drafts, a reorder its identifier lists in order).
// Identifiers are passed exactly as the editor holds them: a task the service does not know yet keeps the
// editor's local id in later requests, so the host must map it.
// Threads: any (no shared state).
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <concepts>
#include <optional>
#include <variant>

#include "corvanedesign/cv_planner_draft.h"

namespace corvanedesign {

struct CVPlannerEditorIntent {
    // Save the item as the draft says; a draft without id is an item not yet created.
    struct Save {
        CVPlannerDraft draft{};
        friend bool operator==(const Save&, const Save&) = default;
    };
    // Move the item with this id to the trash.
    struct Delete {
        QString id{};
        friend bool operator==(const Delete&, const Delete&) = default;
    };
    // Bring the item with this id back from the trash.
    struct Restore {
        QString id{};
        friend bool operator==(const Restore&, const Restore&) = default;
    };
    // Put the item under this product and release (absent: none).
    struct Move {
        QString id{};
        std::optional<QString> productID{};
        std::optional<QString> releaseVersion{};
        friend bool operator==(const Move&, const Move&) = default;
    };
    struct CreateTask {
        QString itemID{};
        QString title{};
        friend bool operator==(const CreateTask&, const CreateTask&) = default;
    };
    // Only the fields given are part of the change.
    struct UpdateTask {
        QString itemID{};
        QString taskID{};
        std::optional<QString> title{};
        std::optional<bool> isDone{};
        std::optional<qint64> orderIndex{};
        friend bool operator==(const UpdateTask&, const UpdateTask&) = default;
    };
    struct DeleteTask {
        QString itemID{};
        QString taskID{};
        friend bool operator==(const DeleteTask&, const DeleteTask&) = default;
    };
    struct ReorderTasks {
        QString itemID{};
        QStringList orderedIDs{};
        friend bool operator==(const ReorderTasks&, const ReorderTasks&) = default;
    };
    // The post's id, not the item's.
    struct UnlinkPost {
        QString id{};
        friend bool operator==(const UnlinkPost&, const UnlinkPost&) = default;
    };
    // The post's id, not the item's.
    struct OpenPost {
        QString id{};
        friend bool operator==(const OpenPost&, const OpenPost&) = default;
    };

    using Case = std::variant<Save, Delete, Restore, Move, CreateTask, UpdateTask, DeleteTask, ReorderTasks,
                              UnlinkPost, OpenPost>;

    // Made by naming a case: `CVPlannerEditorIntent intent = CVPlannerEditorIntent::Delete{id};`
    template <typename C>
    CVPlannerEditorIntent(C kase) requires std::is_constructible_v<Case, C> : value(std::move(kase)) {}

    Case value;

    // The payload when the intent is case C, else null.
    template <typename C>
    const C* as() const {
        return std::get_if<C>(&value);
    }

    friend bool operator==(const CVPlannerEditorIntent&, const CVPlannerEditorIntent&) = default;
};

}  // namespace corvanedesign
