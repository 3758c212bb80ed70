// "Multi-Assign System Angles": one splay angle for a run of consecutive
// elements of an element table. The panel fills it, runs it through
// ZynDialogRunner and, when accepted, writes the angle into the run itself.
#pragma once

#include <QDialog>
#include <QVariantList>

#include <vector>

class Ui_ZynMultiSplayDialog;

class ZynMultiSplayDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ZynMultiSplayDialog(QWidget* parent = nullptr);
    ~ZynMultiSplayDialog() override;

    ZynMultiSplayDialog(const ZynMultiSplayDialog&) = delete;
    ZynMultiSplayDialog& operator=(const ZynMultiSplayDialog&) = delete;

    // Angles in degrees, in the order to offer; shown with a degree sign.
    void setAngles(const QVariantList& angles);
    // The element numbers to offer as start (in order) and the one to start
    // at; a number not in the list leaves the first as the start.
    void setElements(const std::vector<int>& elements, int current);

    double selectedAngle() const;
    // From the start element on, in list order, up to the until element.
    std::vector<int> selectedElements() const;

public slots:
    // Refills the until list from the start item `index` on, keeping the
    // chosen until element when it is still offered, else the start.
    void onStartIndexChanged(int index);
    void onOk();

private:
    Ui_ZynMultiSplayDialog* ui;
};
