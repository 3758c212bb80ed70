#include "dialogs/import/ZynImportTarvekXT.h"

#include "ui_ZynImportTarvekXT.h"

#include "model/project/ZynProjectManager.h"
#include "widgets/ZynCustomComboBox.h"

#include <QCloseEvent>

ZynImportTarvekXT::ZynImportTarvekXT(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_ZynImportTarvekXT>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    m_ui->distanceUnitValue->setItemDelegate(new ZynComboBoxDelegate);
    // A combo box does not own its delegate.
    m_ui->distanceUnitValue->itemDelegate()->setParent(m_ui->distanceUnitValue);
    // The units text comes from the archive: shown as it stands, never as
    // markup (an <img> would make the label read any local file).
    m_ui->dxfUnits->setTextFormat(Qt::PlainText);
    m_ui->dxfWidget->hide();
}

ZynImportTarvekXT::~ZynImportTarvekXT() = default;

void ZynImportTarvekXT::SetDxfUnitsText(const QString& units)
{
    m_ui->dxfUnits->setText(units);
}

void ZynImportTarvekXT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_ui->planeView->setChecked(true);
    m_ui->DXF->setChecked(true);
    m_ui->dxfWidget->setVisible(dxfAvailable);
    loadDxf = dxfAvailable;
}

void ZynImportTarvekXT::on_DXF_clicked(bool checked)
{
    loadDxf = checked;
}

void ZynImportTarvekXT::on_importButton_clicked()
{
    if (!ZynProjectManager::GetInstance()->GetActiveProject())
        return;
    planView = m_ui->planeView->isChecked();
    closingBySelf = true;
    emit ImportTarvekXTClicked(m_ui->distanceUnitValue->currentText().trimmed());
}

void ZynImportTarvekXT::on_cancelButton_clicked()
{
    if (launchedFromWelcomePage)
        emit raiseWelcomepage();
    closingBySelf = true;
    close();
    launchedFromWelcomePage = false;
}

void ZynImportTarvekXT::onCloseBtnClicked()
{
    on_cancelButton_clicked();
}

void ZynImportTarvekXT::closeEvent(QCloseEvent* event)
{
    // Hidden, never destroyed: the main window shows it again.
    hide();
    event->ignore();
    if (!closingBySelf) {
        // The title bar or another outside close.
        if (launchedFromWelcomePage)
            emit raiseWelcomepage();
        closingBySelf = true;
        close();
        launchedFromWelcomePage = false;
    }
    closingBySelf = false;
}
