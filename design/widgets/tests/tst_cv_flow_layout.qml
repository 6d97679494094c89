import QtQuick
import QtTest
import CorvaneDesign

Item {
    id: root
    width: 600
    height: 400

    CVFlowLayout {
        id: fixed
        width: 348
        spacing: 24
        rowSpacing: 12
        Repeater {
            id: tiles
            model: 3
            Rectangle {
                implicitWidth: 100
                implicitHeight: 20
            }
        }
    }

    CVFlowLayout {
        id: free
        y: 200
        spacing: 24
        rowSpacing: 12
        Rectangle { implicitWidth: 100; implicitHeight: 20 }
        Rectangle { implicitWidth: 100; implicitHeight: 30 }
    }

    TestCase {
        name: "CVFlowLayout"
        when: windowShown

        function init() {
            fixed.width = 348
            for (let i = 0; i < tiles.count; ++i) {
                tiles.itemAt(i).visible = true
                tiles.itemAt(i).implicitWidth = 100
            }
            fixed.ensurePolished()
        }

        function test_threeTilesFillTheRowExactly() {
            compare(fixed.rowCount, 1)
            compare(tiles.itemAt(1).x, 124)
            compare(tiles.itemAt(2).x, 248)
            compare(tiles.itemAt(2).y, 0)
            compare(fixed.implicitHeight, 20)
        }

        function test_thirdTileWrapsOnePointNarrower() {
            fixed.width = 347
            fixed.ensurePolished()
            compare(fixed.rowCount, 2)
            compare(tiles.itemAt(2).x, 0)
            compare(tiles.itemAt(2).y, 32)
            compare(fixed.implicitHeight, 52)
        }

        function test_tooWideTileKeepsItsWidthOnARowOfItsOwn() {
            tiles.itemAt(1).implicitWidth = 500
            fixed.ensurePolished()
            compare(fixed.rowCount, 3)
            compare(tiles.itemAt(1).width, 500)
            compare(tiles.itemAt(1).y, 32)
            compare(tiles.itemAt(2).y, 64)
        }

        function test_hiddenTileTakesNoPlace() {
            tiles.itemAt(0).visible = false
            fixed.width = 224
            fixed.ensurePolished()
            compare(fixed.rowCount, 1)
            compare(tiles.itemAt(1).x, 0)
            compare(tiles.itemAt(2).x, 124)
        }

        function test_withoutAWidthOneRowOfIdealWidth() {
            free.ensurePolished()
            compare(free.rowCount, 1)
            compare(free.width, 224)
            compare(free.height, 30)
            compare(free.children[1].x, 124)
        }
    }
}
