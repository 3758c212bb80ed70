/*
 * Runs one array operation on the active project from a dialog that swaps between a grid form and
 * a polar form. Accepting reads the boxes into m_values on the GUI thread, locks rendering and
 * starts a worker thread, where CreateArrayObject calls the project; meanwhile a queued slot keeps
 * a modal busy indicator open. When the thread finishes, two more queued slots run on the GUI
 * thread: the first unlocks rendering, ends the indicator and emits done(), the second deletes the
 * thread. m_running blocks a second start, cancelling and closing during the run, and m_success
 * carries the worker's result back.
 */
#include "dialogs/loudspeakers/tools/ZynArrayRectangle.h"

#include "dialogs/loudspeakers/FocusForwarder.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynArrayPolar.h"
#include "ui_ZynArrayRectangle.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QThread>

#include <exception>

namespace {

ZynProject* ActiveProject()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    return manager ? manager->GetActiveProject() : nullptr;
}

// Trimmed so that stray blanks do not look like a unit change in PrepareToShow; empty when the
// project or its settings are missing.
QString ProjectUnitText(const ZynProject* project)
{
    return project && project->GetSettings() ? project->GetSettings()->distanceUnit.trimmed() : QString();
}

const char* const kProgressStyle = "QDialog{border:1px solid black;}QProgressBar{height:15px; border: 2px "
                                   "solid grey;border-radius: 3px;text-align: center;}QProgressBar::chunk "
                                   "{background-color: #5a85d6;width: 15px;}";

// The busy indicator of a run: only the end of the run hides it, so neither
// Escape nor a close request ends its modal loop while the worker still works.
class BusyIndicator : public QProgressDialog
{
public:
    using QProgressDialog::QProgressDialog;
    void reject() override { }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

ZynArrayRectangle::ZynArrayRectangle(QWidget* parent)
    : QDialog(parent)
    , m_rectangleUi(std::make_unique<Ui_ZynArrayRectangle>())
    , m_polarUi(std::make_unique<Ui_ZynArrayPolar>())
{
    // Both forms build their widgets into this one dialog, so a property that both set on the
    // dialog itself ends up with the rectangle form's value.
    m_polarUi->setupUi(this);
    m_rectangleUi->setupUi(this);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    m_polarUi->arrayPolarWidget->hide();
    ConfigureBoxes();

    // Without this, QDialog could make one of the buttons its default for Enter, beside the accept
    // key handled in keyPressEvent.
    for (QPushButton* button : { m_rectangleUi->ok, m_rectangleUi->cancel }) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    m_rectangleUi->ok->setFocus(Qt::OtherFocusReason);

    connect(m_rectangleUi->cancel, &QPushButton::clicked, this, &ZynArrayRectangle::onCancelClicked);
    connect(m_rectangleUi->ok, &QPushButton::clicked, this, &ZynArrayRectangle::onOkClicked);
    // activated comes from a user's choice only, so setting the index from code would swap no
    // form.
    connect(m_rectangleUi->arraySelection, QOverload<int>::of(&QComboBox::activated), this,
        &ZynArrayRectangle::onArraySelectionActivated);
    connect(m_rectangleUi->arraySelection, QOverload<int>::of(&QComboBox::highlighted), this,
        &ZynArrayRectangle::onArraySelectionHighlighted);

    MakeTabRing(m_rectangleUi->xQty, m_rectangleUi->zSpacing);
    MakeTabRing(m_polarUi->noOfItems, m_polarUi->yRef);
}

ZynArrayRectangle::~ZynArrayRectangle()
{
    // The worker uses this object's members, so it must have ended before they go, and Qt does not
    // allow a running QThread to be deleted. The indicator belongs to the dialog's parent; if that
    // has already deleted it, the QPointer is null and the delete does nothing.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
    delete m_progress.data();
}

void ZynArrayRectangle::ConfigureBoxes()
{
    const Ui_ZynArrayRectangle& r = *m_rectangleUi;
    const Ui_ZynArrayPolar& p = *m_polarUi;
    for (ZynDoubleSpinBox* box : DistanceBoxes())
        box->setUnitType(ZYN_UNIT_DISTANCE);
    for (ZynDoubleSpinBox* box : { r.xQty, r.yQty, r.zQty, p.noOfItems })
        box->setValue(1);
    for (ZynDoubleSpinBox* box : DistanceBoxes())
        box->setValue(0);
    p.angle->setValue(0);
}

// The boxes that hold lengths: they are given the distance unit and are rescaled when the project
// unit changes. Quantities and the angle stay out, because a change of unit must not alter them.
QList<ZynDoubleSpinBox*> ZynArrayRectangle::DistanceBoxes() const
{
    return { m_rectangleUi->xSpacing, m_rectangleUi->ySpacing, m_rectangleUi->zSpacing, m_polarUi->xRef,
        m_polarUi->yRef };
}

// Puts one forwarder ahead of the first box, aimed at the last, and one behind the last box, aimed
// at the first, so that tabbing wraps within the form in both directions. They are children of the
// boxes' parent, which deletes them.
void ZynArrayRectangle::MakeTabRing(ZynDoubleSpinBox* first, ZynDoubleSpinBox* last)
{
    QWidget* parent = first->parentWidget();
    auto* before = new FocusForwarder(last, parent);
    auto* after = new FocusForwarder(first, parent);
    QWidget::setTabOrder(before, first);
    QWidget::setTabOrder(last, after);
}

// Index 0 shows the grid form and 1 the polar form; another index changes nothing. removeWidget
// leaves the widget a child of the dialog, so the outgoing form has to be hidden as well.
void ZynArrayRectangle::onArraySelectionActivated(int index)
{
    QWidget* shown = nullptr;
    QWidget* hidden = nullptr;
    if (index == 0) {
        shown = m_rectangleUi->arrayRectangleWidget;
        hidden = m_polarUi->arrayPolarWidget;
    } else if (index == 1) {
        shown = m_polarUi->arrayPolarWidget;
        hidden = m_rectangleUi->arrayRectangleWidget;
    } else {
        return;
    }
    hidden->hide();
    m_rectangleUi->arraySwapLayout->removeWidget(hidden);
    m_rectangleUi->arraySwapLayout->addWidget(shown);
    shown->show();
    m_rectangleMode = index == 0;
}

void ZynArrayRectangle::onArraySelectionHighlighted(int)
{
    m_dragger = ZynWindowDragger(); // A drag ends with the combo box popup.
}

void ZynArrayRectangle::UpdateUnitLabels()
{
    const QString shortName = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false);
    m_rectangleUi->arrayUnits->setText(shortName);
    m_polarUi->polarUnits->setText(QStringLiteral("(") + shortName + QStringLiteral(")"));
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    const QString unit = ProjectUnitText(project);
    // The factor leads from the unit the boxes hold to the project's unit, so it must be computed
    // before m_unitText is overwritten. From metres to feet it is about 3.28, and a spacing of 2
    // becomes about 6.56.
    const double f = ZynUnitManager::GetUnitFactor(m_unitText, unit, ZYN_UNIT_DISTANCE);
    m_unitText = unit;
    // The boxes scale their own (metre) range; only the values follow here.
    for (ZynDoubleSpinBox* box : DistanceBoxes()) {
        const double value = box->value();
        box->setValue(value * f);
    }
}

void ZynArrayRectangle::PrepareToShow()
{
    ZynProject* project = ActiveProject();
    if (project && ProjectUnitText(project) != m_unitText)
        UpdateUnitLabels();
    for (ZynDoubleSpinBox* box : DistanceBoxes())
        box->setValue(box->value());
}

void ZynArrayRectangle::ReadRunValues()
{
    // Parsing the shown text instead of calling value() makes the run use the figures as the user
    // sees them, in the box's own locale. Text that QLocale cannot parse gives 0.
    const auto whole = [](const ZynDoubleSpinBox* box) { return box->locale().toInt(box->text()); };
    const auto real = [](const ZynDoubleSpinBox* box) { return box->locale().toFloat(box->text()); };
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    // Brings the polar reference point to metres: in a project that uses feet, a reference of 10
    // becomes 3.048.
    const float toMetres = float(
        ZynUnitManager::GetUnitFactor(ProjectUnitText(project), QStringLiteral("Meters"), ZYN_UNIT_DISTANCE));
    // Starts from the defaults, so the fields of the form not in use do not keep figures from an
    // earlier run.
    RunValues values;
    if (m_rectangleMode) {
        values.rows = whole(m_rectangleUi->xQty);
        values.columns = whole(m_rectangleUi->yQty);
        values.levels = whole(m_rectangleUi->zQty);
        values.xSpacing = real(m_rectangleUi->xSpacing);
        values.ySpacing = real(m_rectangleUi->ySpacing);
        values.zSpacing = real(m_rectangleUi->zSpacing);
    } else {
        values.rotate = m_polarUi->isRotAbtRef->isChecked();
        values.refX = real(m_polarUi->xRef) * toMetres;
        values.refY = real(m_polarUi->yRef) * toMetres;
        values.angle = real(m_polarUi->angle);
        values.count = whole(m_polarUi->noOfItems);
    }
    m_values = values;
}

void ZynArrayRectangle::onOkClicked()
{
    if (m_running)
        return;
    ZynLog(ZYN_LOG_DEBUG, "Begin -> InvokeArrayOperation");
    // ProgressThreadDelete resets m_thread after a run, so each run connects a new thread and no
    // slot is connected twice.
    if (!m_thread)
        m_thread = new QThread;
    connect(m_thread, &QThread::started, this, &ZynArrayRectangle::ArrayOperationProgressStarted,
        Qt::QueuedConnection);
    // started is emitted in the new thread, and a direct connection runs the slot there. An
    // automatic one would be queued to the GUI thread, where this dialog lives, and the work would
    // block it.
    connect(m_thread, &QThread::started, this, &ZynArrayRectangle::CreateArrayObject, Qt::DirectConnection);
    // Queued calls to one receiver arrive in the order they were posted, so the finish slot has
    // run before the thread object is deleted.
    connect(m_thread, &QThread::finished, this, &ZynArrayRectangle::ArrayOperationProgressFinished,
        Qt::QueuedConnection);
    connect(
        m_thread, &QThread::finished, this, &ZynArrayRectangle::ProgressThreadDelete, Qt::QueuedConnection);
    ZynLog(ZYN_LOG_GENERAL, "ArrayOperation progress thread - start");
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->SetRenderLock(true);
    // The values and both flags must be set before start(), because the worker may read m_values
    // and write m_success at once.
    ReadRunValues();
    m_success = false;
    m_running = true;
    m_thread->start(QThread::InheritPriority);
    ZynLog(ZYN_LOG_DEBUG, "End   <- InvokeArrayOperation");
}

void ZynArrayRectangle::onCancelClicked()
{
    if (m_running)
        return;
    close();
}

void ZynArrayRectangle::ArrayOperationProgressStarted()
{
    ZynLog(ZYN_LOG_DEBUG, "Array Operation... Method ZynArrayRectangle::ArrayOperationProgressStarted Start");
    // A run whose finish slot already ran needs no indicator.
    if (m_running) {
        // The null cancel text leaves the indicator without a cancel button. The object is kept
        // and reused by later runs.
        if (!m_progress)
            m_progress = new BusyIndicator(QString(), QString(), 0, 1, parentWidget());
        m_progress->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        auto* label = new QLabel(QStringLiteral("     Please wait. Array Objects are being created...    "));
        label->setAccessibleName(QStringLiteral("progressLabel"));
        label->setAlignment(Qt::AlignCenter);
        m_progress->setLabel(label);
        m_progress->setStyleSheet(QString::fromLatin1(kProgressStyle));
        m_progress->setFixedHeight(65);
        m_progress->setMinimum(0);
        // With minimum and maximum both 0, QProgressDialog shows a busy bar without a percentage.
        m_progress->setMaximum(0);
        m_progress->setValue(0);
        // Blocks this slot but keeps events flowing, so the queued finish slot runs inside this
        // loop and ends it by hiding the indicator.
        m_progress->exec();
    }
    ZynLog(ZYN_LOG_DEBUG, "Method ZynArrayRectangle::ArrayOperationProgressStarted End");
}

void ZynArrayRectangle::CreateArrayObject()
{
    ZynLog(ZYN_LOG_DEBUG, "Create Array Objects... Method ZynArrayRectangle::CreateArrayObject Start");
    if (ZynProject* project = ActiveProject()) {
        bool ok = false;
        const RunValues& v = m_values;
        // Nothing may leave the worker: the thread must still be told to quit.
        try {
            if (m_rectangleMode)
                project->CreateRectangleArray(
                    v.rows, v.columns, v.levels, v.xSpacing, v.ySpacing, v.zSpacing, ok, false);
            else
                project->CreatePolarArray(v.count, v.angle, v.refX, v.refY, 0.0f, v.rotate, ok, false);
        } catch (const std::exception& error) {
            // The project may have set the flag before it threw, so it is cleared again.
            ok = false;
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
                QStringLiteral("Array operation failed: %1").arg(QString::fromLocal8Bit(error.what())));
        } catch (...) {
            ok = false;
            ZynLog(ZYN_LOG_ERROR, "Array operation failed: unknown error");
        }
        // Atomic because the worker writes it and the GUI thread reads it. With no active project
        // it keeps the false set in onOkClicked.
        m_success.exchange(ok);
    }
    // Quits only when running on the worker itself; a direct call from the GUI thread must not end
    // that thread's loop. The worker's event loop has not started yet at this point, but QThread
    // remembers the request and its exec() returns at once.
    if (QThread* thread = QThread::currentThread(); thread == m_thread && thread->isRunning())
        thread->quit();
    ZynLog(ZYN_LOG_DEBUG, "Method ZynArrayRectangle::CreateArrayObject End");
}

void ZynArrayRectangle::ArrayOperationProgressFinished()
{
    // Releases the lock taken in onOkClicked before the scene is updated. A failed run passes here
    // too, so it does not leave rendering locked.
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance()) {
        canvas->SetRenderLock(false);
        canvas->UpdateScene(false, false, false);
    }
    // Cleared before done() is emitted, so that receivers asking IsRunning() see the run as over.
    m_running = false;
    if (m_progress && m_progress->isVisible())
        m_progress->hide();
    // After a failure the dialog stays open with its values, ready for another try; done() is
    // emitted in both cases.
    if (m_success.load())
        hide();
    emit done();
}

void ZynArrayRectangle::ProgressThreadDelete()
{
    ZynLog(ZYN_LOG_DEBUG, "Begin -> Array Operation ProgressThreadDelete");
    if (m_thread) {
        // finished is emitted just before the thread stops running.
        m_thread->wait();
        delete m_thread;
        // Makes the next run create a new thread and keeps the destructor from deleting this one
        // again.
        m_thread = nullptr;
    }
    ZynLog(ZYN_LOG_DEBUG, "End   <- Array Operation ProgressThreadDelete");
}

void ZynArrayRectangle::closeEvent(QCloseEvent* event)
{
    // The run's end hides the tool and emits done(); the project is still changing.
    if (m_running) {
        event->ignore();
        return;
    }
    // The dialog hides itself and refuses the event, so closing never destroys it and its values
    // are still there when it is shown again.
    hide();
    event->ignore();
    emit done();
}

// Nothing is passed on to QDialog, so its own handling of Escape and of default buttons does not
// take place.
void ZynArrayRectangle::keyPressEvent(QKeyEvent* event)
{
    if (ActiveProject() && ZynIsAcceptKey(event))
        onOkClicked();
}

void ZynArrayRectangle::mousePressEvent(QMouseEvent* event)
{
    m_dragger.MousePress(event);
}

void ZynArrayRectangle::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}

void ZynArrayRectangle::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}
