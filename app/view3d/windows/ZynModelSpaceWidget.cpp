/*
 * Builds a viewport window, a header bar above a 3D view, and routes signals between the two. A
 * choice in the saved-view box travels from header to window to view as an id, and a changed
 * viewpoint comes back as the visibility of the "Save View" button. The view, expand and four-pane
 * buttons only emit requests, which the window itself does not handle. Saving asks for a name
 * through one prompt shared by all windows and ends in the canvas manager. The two delegates at
 * the end work independently of the window.
 */
#include "view3d/windows/ZynModelSpaceWidget.h"

#include "common/ZynMessageHandler.h"
#include "model/project/ZynViewport.h"
#include "style/ZynStyle.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynNameWidget.h"
#include "widgets/ZynPaintedButtons.h"
#include "widgets/ZynTableView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One prompt serves the whole program and stays empty until SetNamePrompt fills it. It is returned
// by reference so that the setter can assign to it.
ZynModelSpaceWidget::NamePrompt& namePrompt()
{
    static ZynModelSpaceWidget::NamePrompt prompt;
    return prompt;
}

// `name` is written only on acceptance, so cancelling leaves the caller's string as it was. Empty
// text is not filtered here; onSaveView checks for it.
bool askWithDialog(const QString& title, const QString& proposal, QString& name, QWidget* parent)
{
    ZynNameWidget dialog(title, parent);
    dialog.setName(proposal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.getName();
    return true;
}

} // namespace

// --- Header -------------------------------------------------------------------

ZynModelSpaceHeader::ZynModelSpaceHeader(QAbstractItemModel* viewportsModel, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(4, 11, 4, 0);

    m_viewBox = new ZynCustomComboBox(this);
    m_viewBox->setObjectName(QStringLiteral("savedViewBox"));
    if (viewportsModel)
        m_viewBox->setModel(viewportsModel);
    m_viewBox->setFixedSize(150, 25);
    m_viewBox->setFocusPolicy(Qt::NoFocus);
    // `activated` fires when the user picks an entry, not on setCurrentIndex, so SelectViewport
    // can move the box without emitting viewSelected and loading a view again.
    connect(m_viewBox, QOverload<int>::of(&QComboBox::activated), this,
        &ZynModelSpaceHeader::onViewSelectionChanged);
    layout->addWidget(m_viewBox);
    layout->addSpacing(10);

    m_saveView = new ZynHighlightButton(QStringLiteral("Save View"), this);
    m_saveView->setObjectName(QStringLiteral("saveViewButton"));
    m_saveView->setHighlight(true);
    // The hidden button keeps its space in the layout, so the widgets beside it do not shift when
    // it appears or disappears.
    QSizePolicy keep = m_saveView->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_saveView->setSizePolicy(keep);
    m_saveView->hide();
    connect(m_saveView, &QPushButton::clicked, this, [this] { emit saveViewClicked(); });
    layout->addWidget(m_saveView);
    layout->addStretch();

    const ZynViewButton::End ends[4]
        = { ZynViewButton::Left, ZynViewButton::Middle, ZynViewButton::Middle, ZynViewButton::Right };
    for (int i = 0; i < 4; ++i) {
        auto* button = new ZynViewButton(ends[i], this);
        button->setObjectName(QStringLiteral("viewButton%1").arg(i + 1));
        button->setIcon(QIcon(QStringLiteral(":/Images/view%1.png").arg(i + 1)));
        button->setCheckable(true);
        button->hide();
        // `i` is captured by value because the loop variable is gone by the time of a click. The
        // numbers are one apart: viewButton3 requests ZYN_VIEWPORT(2).
        connect(button, &QPushButton::clicked, this, [this, i] { emit viewPortRequested(ZYN_VIEWPORT(i)); });
        layout->addWidget(button);
        m_viewButtons[size_t(i)] = button;
    }
    layout->addStretch();
    layout->addSpacing(200);

    m_expand = new QPushButton(this);
    m_expand->setObjectName(QStringLiteral("expandButton"));
    m_expand->setMinimumSize(30, 30);
    m_expand->setIcon(QIcon(QStringLiteral(":/Images/Maximize.png")));
    connect(m_expand, &QPushButton::clicked, this, [this] { emit expandViewClicked(); });
    layout->addWidget(m_expand);

    m_fourPane = new QPushButton(this);
    m_fourPane->setObjectName(QStringLiteral("fourPaneButton"));
    m_fourPane->setMinimumSize(30, 30);
    m_fourPane->setIcon(QIcon(QStringLiteral(":/Images/gridView.png")));
    // The initial visibility matches SetSingleViewMode(false): view buttons and this one hidden,
    // expand shown.
    m_fourPane->hide();
    connect(m_fourPane, &QPushButton::clicked, this, [this] { emit viewPortRequested(ZYN_VIEWPORT_ALL); });
    layout->addWidget(m_fourPane);
}

void ZynModelSpaceHeader::onViewSelectionChanged(int row)
{
    // The id comes from the model's user role, not from the visible text. A row without one yields
    // an empty string, which is still emitted.
    emit viewSelected(m_viewBox->itemData(row, Qt::UserRole).toString());
}

void ZynModelSpaceHeader::SelectViewport(const ZynViewport* view)
{
    if (!view)
        return;
    // A view missing from the box gives -1 and leaves the current entry alone, but the "Save View"
    // button is still updated below.
    const int row = m_viewBox->findText(view->name, Qt::MatchExactly);
    if (row >= 0)
        m_viewBox->setCurrentIndex(row);
    SetSaveViewVisible(view->unsaved);
}

void ZynModelSpaceHeader::SetSaveViewVisible(bool visible)
{
    m_saveView->setVisible(visible);
}

void ZynModelSpaceHeader::SetActiveViewport(const QString& viewportName)
{
    // "Viewport 2" checks index 1 and unchecks the rest; a name outside the four, such as a custom
    // one, unchecks them all.
    for (int i = 0; i < 4; ++i)
        m_viewButtons[size_t(i)]->setChecked(viewportName == QStringLiteral("Viewport %1").arg(i + 1));
}

void ZynModelSpaceHeader::SetSingleViewMode(bool single)
{
    for (ZynViewButton* button : m_viewButtons)
        button->setVisible(single);
    m_fourPane->setVisible(single);
    m_expand->setVisible(!single);
}

// --- Window ---------------------------------------------------------------------

ZynModelSpaceWidget::ZynModelSpaceWidget(
    int windowIndex, int cameraType, const QString& name, QAbstractItemModel* viewportsModel, QWidget* parent)
    : QWidget(parent)
    , m_windowIndex(windowIndex)
{
    setObjectName(name);
    setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The view is created before the header, and the lambda below reads m_header only when the
    // signal arrives. The view must therefore not emit viewPointModified until the header exists.
    m_view = new ZynModelSpaceView(this, cameraType);
    connect(m_view, &ZynModelSpaceView::viewPointModified, this,
        [this](const ZynViewport* view, bool, ZYN_CANVAS_POSITION) {
            if (view)
                m_header->SetSaveViewVisible(view->unsaved);
        });
    connect(
        m_view, &ZynModelSpaceView::ShowCameraSignal, this, [this](ZYN_CANVAS_POSITION) { onSaveView(); });

    m_header = new ZynModelSpaceHeader(viewportsModel, this);
    connect(m_header, &ZynModelSpaceHeader::viewSelected, this, [this](const QString& id) {
        // The button is hidden before the view changes, so a viewPointModified sent while the
        // saved view is being shown can still bring it back.
        m_header->SetSaveViewVisible(false);
        m_view->ShowSavedView(id);
    });
    connect(m_header, &ZynModelSpaceHeader::saveViewClicked, this, &ZynModelSpaceWidget::onSaveView);

    layout->addWidget(m_header);
    layout->addWidget(m_view, 1);
}

void ZynModelSpaceWidget::SetViewport(ZynViewport* view)
{
    // A null view leaves the header unchanged but is still passed on to the 3D view.
    m_header->SelectViewport(view);
    m_view->SetViewport(view);
}

void ZynModelSpaceWidget::ClearViewport()
{
    m_view->ClearViewport();
}

void ZynModelSpaceWidget::SetNamePrompt(NamePrompt prompt)
{
    namePrompt() = std::move(prompt);
}

bool ZynModelSpaceWidget::AskName(
    const QString& title, const QString& proposal, QString& name, QWidget* parent)
{
    // An installed prompt gets no parent; `parent` matters only to the dialog.
    return namePrompt() ? namePrompt()(title, proposal, name) : askWithDialog(title, proposal, name, parent);
}

void ZynModelSpaceWidget::onSaveView()
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    if (!canvas)
        return;
    const QString proposal = canvas->NextCustomViewName();
    const QString title = QStringLiteral("Save View");
    QString name;
    // Cancelling ends silently, while accepting an empty name shows a warning. Nothing is captured
    // in either case.
    if (!AskName(title, proposal, name))
        return;
    if (name.isEmpty()) {
        ZynMessageHandler::instance()->ShowMessage(
            ZYN_MESSAGE_WARNING, QStringLiteral("Invalid view name"), QString(), -1);
        return;
    }
    canvas->CaptureViewport(name, false, m_windowIndex);
}

// --- Delegates --------------------------------------------------------------------

void HoverDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Each cell fills only its own rectangle, so comparing rows rather than indexes highlights the
    // full row. The fill comes first so that the item is painted over it. Other widgets get the
    // plain painting.
    if (auto* table = qobject_cast<const ZynTableWidget*>(option.widget)) {
        if (table->hoveredIndex().isValid() && table->hoveredIndex().row() == index.row())
            painter->fillRect(option.rect, "Selected"_color);
    }
    QStyledItemDelegate::paint(painter, option, index);
}

void IconDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QVariant decoration = index.data(Qt::DecorationRole);
    QIcon icon;
    if (decoration.canConvert<QIcon>())
        icon = decoration.value<QIcon>();
    else if (decoration.canConvert<QPixmap>())
        icon = QIcon(decoration.value<QPixmap>());
    // Icon and text are cleared so that the style draws just the item's background panel; the icon
    // is painted separately below.
    item.icon = QIcon();
    item.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, option.widget);
    // For a 100 x 30 cell at the origin the centre is (49, 14), which puts the icon's top left
    // corner at (38, 3).
    QRect target(0, 0, 24, 24);
    target.moveCenter(option.rect.center());
    icon.paint(painter, target, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}
