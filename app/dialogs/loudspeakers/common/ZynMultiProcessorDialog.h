// "Multi-Assign Processor Outputs": one processor for a run of consecutive
// elements, with output channels counted up from a first channel (one or two
// elements per channel) or the same channel for all. The panel fills it,
// runs it through ZynDialogRunner and, when accepted, writes the assignments.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class Ui_ZynMultiProcessorDialog;

struct ZynProcessorAssignment
{
    int element = 0;
    QString processorName;
    QString outputChannelName;
};

class ZynMultiProcessorDialog : public QDialog
{
    Q_OBJECT

public:
    // Offers the active project's processors (without the column-array ones).
    explicit ZynMultiProcessorDialog(QWidget* parent = nullptr);
    ~ZynMultiProcessorDialog() override;

    ZynMultiProcessorDialog(const ZynMultiProcessorDialog&) = delete;
    ZynMultiProcessorDialog& operator=(const ZynMultiProcessorDialog&) = delete;

    // As ZynMultiSplayDialog::setElements; the until list then offers the
    // longest run the channels allow.
    void setElements(const std::vector<int>& elements, int current);

    // One record per element of the chosen run. Without a processor or a
    // channel to name, the placeholders "Select Processor" and "Select
    // Channel" stand in, as the element tables store them.
    std::vector<ZynProcessorAssignment> assignments() const;

public slots:
    void populateChannelsForProcessor();
    void updateLastAssignableElement();
    void onOk();

private:
    Ui_ZynMultiProcessorDialog* ui;
};
