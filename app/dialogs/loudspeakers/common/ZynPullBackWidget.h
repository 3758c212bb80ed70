// Pull-back table of the flown-array panels: rig point spacing, pull-back
// load status and rigging loads under two shaded header rows. The panel has
// no behaviour beyond its form; its owner shows or hides it.
#pragma once

#include "widgets/ZynGridWidget.h"

class Ui_ZynPullBackWidget;

class ZynPullBackWidget : public ZynGridWidget
{
    Q_OBJECT

public:
    explicit ZynPullBackWidget(QWidget* parent = nullptr);
    ~ZynPullBackWidget() override;

    ZynPullBackWidget(const ZynPullBackWidget&) = delete;
    ZynPullBackWidget& operator=(const ZynPullBackWidget&) = delete;

private:
    Ui_ZynPullBackWidget* ui;
};
