#pragma once
// The object behind "Units." in QML: one per attachee, following the screen
// of the attachee's window and announcing when the screen's pixel metrics change.
#include <QObject>
#include <QPointer>

class QScreen;
class QQuickItem;
class QQuickWindow;

class UnitsAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int dp READ dp NOTIFY dpChanged)
    Q_PROPERTY(qreal multiplier READ multiplier WRITE setMultiplier NOTIFY multiplierChanged)

public:
    explicit UnitsAttached(QObject* attachee);

    int dp() const;
    qreal multiplier() const;

    // Follows WINDOW's screen from now on (a null window: no screen).
    void windowChanged(QQuickWindow* window);

signals:
    void dpChanged();
    void multiplierChanged();

public slots:
    void setMultiplier(qreal multiplier);

protected slots:
    void screenChanged(QScreen* screen);

private:
    QPointer<QScreen> m_screen;
    QQuickWindow* m_window = nullptr;
    QQuickItem* m_attachee = nullptr;
    qreal m_multiplier = 1.0;
};
