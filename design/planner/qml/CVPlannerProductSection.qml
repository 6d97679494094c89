import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The item's product, with the product's icon, and a free name when the picker says so.
CVPlannerEditorSection {
    id: root

    required property CVPlannerEditorForm form

    rowsEnabled: !root.form.isLocked
    header: "Product"
    footer: root.form.productFooter

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Item {
            objectName: "productIcon"
            implicitWidth: 20
            implicitHeight: 20
            Accessible.ignored: true
            CVAppIcon { anchors.fill: parent; size: 20 }
            // Painted through its own rounded clip (20 x 0.2237, not rounded to a whole point); draws
            // nothing while it loads or when it fails, so the tile shows through.
            CVRoundedImage {
                objectName: "productIconImage"
                anchors.fill: parent
                source: root.form.productIconSource
                radius: 20 * 0.2237
            }
        }
        CVPlannerPickerRow {
            Layout.fillWidth: true
            title: qsTr("Product")
            model: root.form.productLabels
            currentIndex: root.form.productIndex
            onActivated: index => root.form.productIndex = index
        }
    }
    TextField {
        visible: root.form.showsProductName
        Layout.fillWidth: true
        placeholderText: qsTr("Product name")
        placeholderTextColor: CVColor.text3
        font: CVFont.body
        color: CVColor.text
        text: root.form.productNameOverride
        onTextEdited: root.form.productNameOverride = text
    }
}
