// Internal: the Qt widget that shows a retained surface, and the event filter
// that turns a widget's Qt input into window messages.
#pragma once

#include <QObject>
#include <QWidget>

#include "Controls.h"

class TSurfaceWidget : public QWidget {
public:
    TSurfaceWidget(TWinControl* Control, QWidget* Parent, Qt::WindowFlags Flags = {});
    ~TSurfaceWidget() override;
    TWinControl* FControl;

protected:
    void paintEvent(QPaintEvent* E) override;
};

class TInputBridge : public QObject {
public:
    TInputBridge(TWinControl* Control, bool Consume);
    ~TInputBridge() override;
    bool eventFilter(QObject* Watched, QEvent* E) override;

    TWinControl* FControl;
    bool FConsume;
    TControl* FMouseControl = nullptr;  // the windowless child under the mouse

private:
    bool Mouse(QEvent* E);
    bool Key(QEvent* E, bool Down);
    void TrackMouseControl(TControl* Now);
};

WORD QtKeyToVirtualKey(int Key, Qt::KeyboardModifiers Mods);
int VirtualKeyToQtKey(WORD VK);
QCursor LayerQtCursor(TCursor C);
