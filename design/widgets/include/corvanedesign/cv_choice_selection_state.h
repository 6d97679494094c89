// CVChoiceSelectionState: the host-owned holder of one question's CVChoiceSelection, which the interview step
// reads and changes (its "binding"). Every change goes through the selection's own rules and is announced
// with changed().
//
// Main (GUI) thread only. Setting the question's fixed parts (questionID, mode, optionIDs, allowsOther) makes
// a new selection that keeps the picks and own answer as the selection's initialiser allows. An unknown mode
// text is ignored with a warning; nothing else fails.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include "corvanedesign/cv_choice.h"

namespace corvanedesign {

class CVChoiceSelectionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString questionID READ questionID WRITE setQuestionID NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QStringList optionIDs READ optionIDs WRITE setOptionIDs NOTIFY changed)
    Q_PROPERTY(bool allowsOther READ allowsOther WRITE setAllowsOther NOTIFY changed)
    Q_PROPERTY(QStringList selectedIDs READ selectedIDs NOTIFY changed)
    Q_PROPERTY(QString otherText READ otherText WRITE setOtherText NOTIFY changed)
    Q_PROPERTY(bool isWritingOther READ isWritingOther NOTIFY changed)
    Q_PROPERTY(bool isAnswered READ isAnswered NOTIFY changed)

  public:
    explicit CVChoiceSelectionState(QObject* parent = nullptr);

    const CVChoiceSelection& selection() const { return selection_; }
    void setSelection(const CVChoiceSelection& selection);

    QString questionID() const { return selection_.questionID(); }
    void setQuestionID(const QString& questionID);
    QString mode() const { return rawValue(selection_.mode()); }
    void setMode(const QString& mode);
    QStringList optionIDs() const { return selection_.optionIDs(); }
    void setOptionIDs(const QStringList& optionIDs);
    bool allowsOther() const { return selection_.allowsOther(); }
    void setAllowsOther(bool allowsOther);
    // In option order.
    QStringList selectedIDs() const { return selection_.orderedSelectedIDs(); }
    QString otherText() const { return selection_.otherText(); }
    void setOtherText(const QString& text);
    bool isWritingOther() const { return selection_.isWritingOther(); }
    bool isAnswered() const { return selection_.isAnswered(); }

    Q_INVOKABLE bool isSelected(const QString& id) const { return selection_.isSelected(id); }
    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void setWritingOther(bool on);

  signals:
    void changed();

  private:
    void rebuild(const QString& questionID, CVChoiceMode mode, const QStringList& optionIDs,
                 bool allowsOther);

    CVChoiceSelection selection_;
};

}  // namespace corvanedesign
