// CVInterviewStepModel: what the interview step shows for one question and what its taps do. The answer
// lives in the host's CVChoiceSelectionState; each tap reads it, applies one selection rule and writes it
// back.
//
// Main (GUI) thread only. Options come from QML as objects with id, title, explanation and an optional
// source; missing fields are empty. The host's skip action is a JavaScript function; anything else is absent.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "corvanedesign/cv_choice.h"
#include "corvanedesign/cv_choice_selection_state.h"
#include "corvanedesign/cv_map_list_model.h"

namespace corvanedesign {

class CVInterviewStepModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY changed)
    Q_PROPERTY(QVariantList options READ optionsVariant WRITE setOptionsVariant NOTIFY changed)
    Q_PROPERTY(CVChoiceSelectionState* selection READ selection WRITE setSelection NOTIFY changed)
    Q_PROPERTY(QVariant progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(bool allowsSkip READ allowsSkip WRITE setAllowsSkip NOTIFY changed)
    Q_PROPERTY(QJSValue skip READ skip WRITE setSkip NOTIFY changed)
    Q_PROPERTY(QString identifierPrefix READ identifierPrefix WRITE setIdentifierPrefix NOTIFY changed)

    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY changed)
    Q_PROPERTY(QString progressIdentifier READ progressIdentifier NOTIFY changed)
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(QString instruction READ instruction NOTIFY changed)
    Q_PROPERTY(QString questionLabel READ questionLabel NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    // The cards as a list model whose delegates survive a change of the selection.
    Q_PROPERTY(QAbstractItemModel* cardModel READ cardModel CONSTANT)
    Q_PROPERTY(bool showsOtherCard READ showsOtherCard NOTIFY changed)
    Q_PROPERTY(QString otherCardTitle READ otherCardTitle CONSTANT)
    Q_PROPERTY(QString otherCardIdentifier READ otherCardIdentifier NOTIFY changed)
    Q_PROPERTY(bool isWritingOther READ isWritingOther NOTIFY changed)
    Q_PROPERTY(bool showsOtherField READ showsOtherField NOTIFY changed)
    Q_PROPERTY(QString otherFieldIdentifier READ otherFieldIdentifier NOTIFY changed)
    Q_PROPERTY(bool showsSkip READ showsSkip NOTIFY changed)
    Q_PROPERTY(QString skipIdentifier READ skipIdentifier NOTIFY changed)

  public:
    // Published for hosts that cap the step's width; the step itself does not read it.
    static constexpr double maxWidth = 640;

    explicit CVInterviewStepModel(QObject* parent = nullptr);

    QString prompt() const { return prompt_; }
    void setPrompt(const QString& prompt);
    const QList<CVChoiceOption>& options() const { return options_; }
    void setOptions(const QList<CVChoiceOption>& options);
    CVChoiceSelectionState* selection() const { return selection_; }
    void setSelection(CVChoiceSelectionState* selection);
    QVariant progress() const { return progress_; }
    void setProgress(const QVariant& progress);
    bool allowsSkip() const { return allowsSkip_; }
    void setAllowsSkip(bool allowsSkip);
    QJSValue skip() const { return skip_; }
    void setSkip(const QJSValue& skip);
    QString identifierPrefix() const { return identifierPrefix_; }
    void setIdentifierPrefix(const QString& prefix);

    bool showsProgress() const;
    QString progressIdentifier() const { return identifierPrefix_ + QStringLiteral(".progress"); }
    QString mode() const;
    // "Choose any that apply" in multi mode, else empty.
    QString instruction() const;
    // The question block spoken as one element: the prompt, then the instruction when there is one.
    QString questionLabel() const;
    // One object per option: id, title, explanation, grounding (absent or text), isSelected, identifier.
    QVariantList cards() const;
    QAbstractItemModel* cardModel() { return &cardModel_; }
    bool showsOtherCard() const;
    QString otherCardTitle() const { return QStringLiteral("Other \u2014 say it in your own words"); }
    QString otherCardIdentifier() const {
        return identifierPrefix_ + QStringLiteral(".other.") + questionID();
    }
    bool isWritingOther() const;
    bool showsOtherField() const { return showsOtherCard() && isWritingOther(); }
    QString otherFieldIdentifier() const {
        return identifierPrefix_ + QStringLiteral(".other-text.") + questionID();
    }
    bool showsSkip() const { return allowsSkip_ && skip_.isCallable(); }
    QString skipIdentifier() const { return identifierPrefix_ + QStringLiteral(".skip"); }

    Q_INVOKABLE void tapOption(const QString& id);
    Q_INVOKABLE void tapOther();
    Q_INVOKABLE void runSkip();

  signals:
    void changed();

  private:
    QString questionID() const;
    QVariantList optionsVariant() const;
    void setOptionsVariant(const QVariantList& options);

    QString prompt_;
    QList<CVChoiceOption> options_;
    QPointer<CVChoiceSelectionState> selection_;
    QMetaObject::Connection selectionConnection_;
    QVariant progress_;
    bool allowsSkip_ = false;
    QJSValue skip_;
    QString identifierPrefix_;
    CVMapListModel cardModel_;
};

}  // namespace corvanedesign
