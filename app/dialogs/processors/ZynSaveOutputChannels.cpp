/*
 * Sets up the channel form and answers its buttons: the three closing slots keep nothing, and
 * Select All copies its own state to the sixteen channel boxes. Mouse events are passed on to
 * m_dragger.
 */
#include "dialogs/processors/ZynSaveOutputChannels.h"

#include "widgets/ZynCustomComboBox.h"

#include "ui_ZynSaveOutputChannels.h"

ZynSaveOutputChannels::ZynSaveOutputChannels(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_ZynSaveOutputChannels)
{
    ui->setupUi(this);
    // setItemDelegate does not take ownership, so the delegate is parented to the combo box and
    // dies with it.
    auto* delegate = new ZynComboBoxDelegate;
    delegate->setParent(ui->comboBox);
    ui->comboBox->setItemDelegate(delegate);
}

ZynSaveOutputChannels::~ZynSaveOutputChannels()
{
    delete ui;
}

void ZynSaveOutputChannels::on_popUpCloseBtn_clicked()
{
    close();
}

void ZynSaveOutputChannels::on_saveBtn_clicked(bool)
{
    close();
}

void ZynSaveOutputChannels::on_CancelBtn_clicked(bool)
{
    close();
}

void ZynSaveOutputChannels::on_snapshotSelectAllBtn_clicked()
{
    // A checkable button toggles before clicked is emitted, so this is already the new state.
    const bool all = ui->snapshotSelectAllBtn->isChecked();
    for (QCheckBox* box : { ui->channel_1, ui->channel_2, ui->channel_3, ui->channel_4, ui->channel_5,
             ui->channel_6, ui->channel_7, ui->channel_8, ui->channel_9, ui->channel_10, ui->channel_11,
             ui->channel_12, ui->channel_13, ui->channel_14, ui->channel_15, ui->channel_16 })
        box->setChecked(all);
}

void ZynSaveOutputChannels::mousePressEvent(QMouseEvent* event)
{
    m_dragger.MousePress(event);
}

void ZynSaveOutputChannels::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}

void ZynSaveOutputChannels::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}
