// NetworkRowsModel: the Wi-Fi rows of the wizard (`networks`) or of the USB editor (`editNetworks`, with
// `source` Edit) as a list model, so each field edit reaches the model at once and the row being typed into
// stays the same delegate (a plain list property would be rebuilt, and lose focus, on every keystroke).
// Roles: rowID, ssid, password, hidden, wpa3. Follows the model: edits of the same rows update in place, an
// added or removed row inserts or removes one. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QUuid>
#include <vector>

#include "tarnelapp/setup_model.h"

namespace tarnelsetup::ui {

class NetworkRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnelapp::SetupModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(Source source READ source WRITE setSource NOTIFY sourceChanged)

  public:
    enum Role { RowIDRole = Qt::UserRole + 1, SSIDRole, PasswordRole, HiddenRole, WPA3Role };
    enum Source { Wizard, Edit };
    Q_ENUM(Source)

    explicit NetworkRowsModel(QObject* parent = nullptr);

    tarnelapp::SetupModel* model() const { return model_; }
    void setModel(tarnelapp::SetupModel* model);
    Source source() const { return source_; }
    void setSource(Source source);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    // Sets one field ("ssid", "password", "hidden", "wpa3") of row `row`.
    Q_INVOKABLE void setField(int row, const QString& field, const QVariant& value);
    Q_INVOKABLE void remove(int row);
    // The wizard's rows only: the editor never offers this computer's passwords.
    Q_INVOKABLE void fillFromComputer(int row);

  signals:
    void modelChanged();
    void sourceChanged();

  private:
    void attach(tarnelapp::SetupModel* model, Source source);
    void follow();
    const std::vector<tarnelapp::NetworkRow>& rows() const;
    void setRows(std::vector<tarnelapp::NetworkRow> rows);

    QPointer<tarnelapp::SetupModel> model_;
    Source source_ = Wizard;
    std::vector<QUuid> ids_;
};

}  // namespace tarnelsetup::ui
