// CVSpacing and CVRadius: the design library's measures, in Qt pixels (the platform's points).
//
// QML: the singletons `CVSpacing` (xs 4, s 8, m 12, l 16, xl 24, xxl 32, screenInset 16, row 10) and
// `CVRadius` (control 6, card 8, sheet 14, hairWidth 1); bind `spacing: CVSpacing.m`, `radius:
// CVRadius.card`. C++: the same numbers as constants in the namespaces cvspacing, cvradius and cvspatial.
// Never change.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace corvanedesign {

namespace cvspacing {
inline constexpr double xs = 4;
inline constexpr double s = 8;
inline constexpr double m = 12;
inline constexpr double l = 16;
inline constexpr double xl = 24;
inline constexpr double xxl = 32;
inline constexpr double screenInset = 16;
inline constexpr double row = 10;
}  // namespace cvspacing

namespace cvradius {
inline constexpr double control = 6;
inline constexpr double card = 8;
inline constexpr double sheet = 14;
inline constexpr double hairWidth = 1;
}  // namespace cvradius

// Constants of the spatial style, which is off on this platform; nothing here reads them.
namespace cvspatial {
inline constexpr double minimumTarget = 60;
inline constexpr double raisedDepth = 12;
inline constexpr double featureDepth = 24;
inline constexpr double plateRadius = 46;
inline constexpr double plateTint = 0.6;
inline constexpr bool isSpatial = false;
}  // namespace cvspatial

class CVSpacing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double xs READ xs CONSTANT)
    Q_PROPERTY(double s READ s CONSTANT)
    Q_PROPERTY(double m READ m CONSTANT)
    Q_PROPERTY(double l READ l CONSTANT)
    Q_PROPERTY(double xl READ xl CONSTANT)
    Q_PROPERTY(double xxl READ xxl CONSTANT)
    Q_PROPERTY(double screenInset READ screenInset CONSTANT)
    Q_PROPERTY(double row READ row CONSTANT)
  public:
    using QObject::QObject;
    static double xs() { return cvspacing::xs; }
    static double s() { return cvspacing::s; }
    static double m() { return cvspacing::m; }
    static double l() { return cvspacing::l; }
    static double xl() { return cvspacing::xl; }
    static double xxl() { return cvspacing::xxl; }
    static double screenInset() { return cvspacing::screenInset; }
    static double row() { return cvspacing::row; }
};

class CVRadius : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double control READ control CONSTANT)
    Q_PROPERTY(double card READ card CONSTANT)
    Q_PROPERTY(double sheet READ sheet CONSTANT)
    Q_PROPERTY(double hairWidth READ hairWidth CONSTANT)
  public:
    using QObject::QObject;
    static double control() { return cvradius::control; }
    static double card() { return cvradius::card; }
    static double sheet() { return cvradius::sheet; }
    static double hairWidth() { return cvradius::hairWidth; }
};

}  // namespace corvanedesign
