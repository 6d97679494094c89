// UbuntuDownloadRowState: the Ubuntu download row of the watch and ready screens: the kept download's size
// line and Remove (disabled while busy), or the notice that it was removed, or nothing; and its two actions.
// Every property follows the model (ModelViewState). Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "tarnelsetupui/model_view_state.h"

namespace tarnelsetup::ui {

// What the row shows: the kept download (1 byte or more), else the removal notice after a removal, else none.
enum class DownloadRowForm { kept, removed, none };
DownloadRowForm downloadRowForm(qint64 bytes, bool removed);
// "Ubuntu download · 2.1 GB".
QString downloadSizeLine(qint64 bytes);

class UbuntuDownloadRowState : public ModelViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showsRow READ showsRow NOTIFY stateChanged)
    Q_PROPERTY(bool showsKept READ showsKept NOTIFY stateChanged)
    Q_PROPERTY(bool showsRemoved READ showsRemoved NOTIFY stateChanged)
    Q_PROPERTY(QString sizeLine READ sizeLine NOTIFY stateChanged)
    Q_PROPERTY(bool removeEnabled READ removeEnabled NOTIFY stateChanged)

  public:
    explicit UbuntuDownloadRowState(QObject* parent = nullptr);

    // Anything at all: the kept download or the removal notice.
    bool showsRow() const;
    bool showsKept() const;
    bool showsRemoved() const;
    QString sizeLine() const;
    bool removeEnabled() const;

    // The row was put on screen: measure the kept downloads again.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void remove();

  private:
    DownloadRowForm form() const;
};

}  // namespace tarnelsetup::ui
