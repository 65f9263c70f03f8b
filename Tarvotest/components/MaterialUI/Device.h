#pragma once
// Screen metrics of the primary screen for QML: form factor by the physical
// diagonal, orientation, touch capability and the grid unit of the layout.
#include <QObject>
#include <QSizeF>
#include <QString>

class QScreen;
class QQmlEngine;
class QJSEngine;

class Device : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FormFactor formFactor READ formFactor NOTIFY geometryChanged)
    Q_PROPERTY(QString name READ name NOTIFY geometryChanged)
    Q_PROPERTY(QString iconName READ iconName NOTIFY geometryChanged)
    Q_PROPERTY(bool isPortrait READ isPortrait NOTIFY geometryChanged)
    Q_PROPERTY(bool isMobile READ isMobile CONSTANT)
    Q_PROPERTY(bool hasTouchScreen READ hasTouchScreen CONSTANT)
    Q_PROPERTY(bool hoverEnabled READ hoverEnabled CONSTANT)
    Q_PROPERTY(int gridUnit READ gridUnit NOTIFY geometryChanged)

public:
    enum FormFactor { Phone = 0, Phablet = 1, Tablet = 2, Computer = 3, TV = 4, Unknown = 5 };
    Q_ENUM(FormFactor)

    explicit Device(QObject* parent = nullptr);

    FormFactor formFactor() const;
    QString name() const;
    QString iconName() const;
    bool isPortrait() const;
    bool isMobile() const;
    bool hasTouchScreen() const;
    bool hoverEnabled() const;
    int gridUnit() const;

    // The rules behind the properties, on a physical size in millimetres;
    // the properties apply them to the current screen on every read.
    static float diagonalInches(const QSizeF& physicalMm);
    static FormFactor formFactorFor(float diagonalInches);
    static QString nameFor(FormFactor formFactor);
    static QString iconNameFor(FormFactor formFactor);
    static bool portraitFor(const QSizeF& physicalMm);
    static int gridUnitFor(FormFactor formFactor, bool portrait, bool touchScreen);
    static bool hoverEnabledFor(bool mobile, bool touchScreen);

    // Factory of the QML singleton: one Device without parent.
    static QObject* qmlInstance(QQmlEngine* engine, QJSEngine* scriptEngine);

signals:
    void geometryChanged();

private slots:
    void screenChanged();

private:
    QSizeF physicalSize() const;

    QScreen* m_screen = nullptr;
};
