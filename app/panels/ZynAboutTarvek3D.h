// The application's about box: product logo, tagline, full version in the
// title, trademark notice, copyright line and the maker's logo. Created once;
// closing only hides it, and it drags with the left button on its surface.
#pragma once

#include "panels/ZynWindowBehaviour.h"

#include <QDialog>

#include <memory>

class Ui_ZynAboutTarvek3D;

class ZynAboutTarvek3D : public QDialog
{
    Q_OBJECT
public:
    // The maker's name as shown in the copyright line and the notice.
    static const char* const MakerName;

    explicit ZynAboutTarvek3D(QWidget* parent);
    ~ZynAboutTarvek3D() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui_ZynAboutTarvek3D> m_ui;
    ZynWindowDragger m_dragger;
};
