// SetupModel: the QML forms of the published fields. Lists become QVariantLists of QVariantMaps whose keys
// are the records' JSON keys; an absent value is a null QVariant.
#include <QJsonDocument>

#include "tarnelapp/setup_model.h"
#include "tarnelsetup/json_writer.h"

namespace tarnelapp {

namespace {

template <class Json>
QVariant fromJSON(const Json& json) {
    // Goes through JSON text: writeJSON output is parsed by QJsonDocument and turned into nested
    // QVariantMaps and lists with the same keys.
    const auto text = tarnelsetup::writeJSON(json);
    return QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size()))).toVariant();
}

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

QVariant driveValue(const tarnelsetup::USBDrive& drive) {
    return QVariantMap{{"id", qtext(drive.id)},
                       {"name", qtext(drive.name)},
                       {"bytes", qint64(drive.bytes)},
                       {"bus", qtext(drive.bus)},
                       {"mediaID", quint64(drive.mediaID)}};
}

QVariant usbValue(const tarnelsetup::TarnelUSB& usb) {
    // id and volume carry the same path string, so a QML list keyed by id is keyed by volume.
    QVariantMap map{{"id", qtext(usb.volume.string())},
                    {"volume", qtext(usb.volume.string())},
                    {"driveName", qtext(usb.driveName)},
                    {"settings", fromJSON(usb.settings.toJSON())}};
    // Without a report, the map has no report key at all rather than a null value.
    if (usb.report) {
        map["report"] = QVariantMap{
            {"folder", qtext(usb.report->folder.string())},
            {"phase", qtext(usb.report->phase)},
            {"phaseTitle",
             QString::fromUtf8(usb.report->phaseTitle().data(), qsizetype(usb.report->phaseTitle().size()))}};
    }
    return map;
}

QVariant rowValue(const NetworkRow& row) {
    return QVariantMap{{"id", row.id.toString(QUuid::WithoutBraces)},
                       {"ssid", row.ssid},
                       {"password", row.password},
                       {"hidden", row.hidden},
                       {"priority", qint64(row.priority)},
                       {"wpa3", row.wpa3}};
}

QVariant stepValue(const WorkStep& step) {
    const auto state = stateName(step.state);
    return QVariantMap{{"id", step.id},
                       {"title", step.title},
                       {"state", QString::fromUtf8(state.data(), qsizetype(state.size()))},
                       {"progress", step.progress ? QVariant(*step.progress) : QVariant()}};
}

// Keeps the order of the records; an empty vector gives an empty list.
template <class Record, class Convert>
QVariantList listValue(const std::vector<Record>& records, Convert convert) {
    QVariantList list;
    list.reserve(qsizetype(records.size()));
    for (const auto& record : records) list.append(convert(record));
    return list;
}

template <class Record, class Convert>
QVariant optionalValue(const std::optional<Record>& record, Convert convert) {
    return record ? convert(*record) : QVariant();
}

// Shared converter for every record type that has toJSON.
constexpr auto kJSONValue = [](const auto& record) { return fromJSON(record.toJSON()); };

}  // namespace

QString SetupModel::modeText() const {
    const auto raw = rawValue(mode_);
    return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

void SetupModel::setModeText(const QString& value) {
    // Text that names no mode leaves the current mode unchanged.
    if (const auto mode = setupModeFromRaw(value.toStdString())) setMode(*mode);
}

QVariant SetupModel::wizardValue() const {
    return wizard_ ? QVariant(rawValue(*wizard_)) : QVariant();
}

void SetupModel::setWizardValue(const QVariant& value) {
    bool isNumber = false;
    const auto raw = value.toLongLong(&isNumber);
    // A value that is not a number clears the wizard step; a number goes through
    // wizardStepFromRaw.
    setWizard(isNumber ? wizardStepFromRaw(raw) : std::nullopt);
}

QVariantList SetupModel::tarnelUSBsValue() const {
    return listValue(tarnelUSBs_, usbValue);
}
QVariant SetupModel::editingUSBValue() const {
    return optionalValue(editingUSB_, usbValue);
}
QVariantList SetupModel::editNetworksValue() const {
    return listValue(editNetworks_, rowValue);
}

QDateTime SetupModel::watchedReadyAtValue() const {
    if (!watchedReadyAt_) return {};
    // duration_cast to milliseconds drops the sub-millisecond part. An absent time gives an
    // invalid QDateTime.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(watchedReadyAt_->time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(millis.count(), Qt::UTC);
}

QVariant SetupModel::reinstallTarnelIDValue() const {
    return reinstallTarnelID_ ? QVariant(*reinstallTarnelID_) : QVariant();
}

QVariantList SetupModel::tarnelsValue() const {
    return listValue(tarnels_, kJSONValue);
}
QVariantList SetupModel::drivesValue() const {
    return listValue(drives_, driveValue);
}
QVariant SetupModel::selectedDriveValue() const {
    return optionalValue(selectedDrive_, driveValue);
}

QUrl SetupModel::localISOValue() const {
    return localISO_ ? QUrl::fromLocalFile(QString::fromStdString(localISO_->string())) : QUrl();
}

void SetupModel::setLocalISOValue(const QUrl& value) {
    // An empty or non-local URL clears the image choice instead of storing a path.
    if (value.isEmpty() || !value.isLocalFile()) {
        setLocalISO(std::nullopt);
    } else {
        setLocalISO(std::filesystem::path(value.toLocalFile().toStdString()));
    }
}

QVariantList SetupModel::networksValue() const {
    return listValue(networks_, rowValue);
}

QVariantList SetupModel::allowedHoursValue() const {
    // Each allowed hour count is passed to QML as a qint64 number.
    return listValue(allowedHours_, [](std::int64_t hours) { return QVariant(qint64(hours)); });
}

QVariantList SetupModel::ticketsValue() const {
    return listValue(tickets_, kJSONValue);
}
QVariantList SetupModel::stepsValue() const {
    return listValue(steps_, stepValue);
}
QVariant SetupModel::resultValue() const {
    return optionalValue(result_, kJSONValue);
}
QVariant SetupModel::writeResultValue() const {
    return optionalValue(writeResult_, kJSONValue);
}
QVariant SetupModel::watchedValue() const {
    return optionalValue(watched_, kJSONValue);
}

}  // namespace tarnelapp
