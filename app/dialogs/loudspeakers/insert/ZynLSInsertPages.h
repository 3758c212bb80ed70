// The pages of the loudspeaker insert dialog: one per system kind, made by a
// factory so that each page is registered in one place (the default factory)
// and tests can hand the dialog pages of their own. A kind whose page is not
// built yet gets an inert placeholder page.
#pragma once

#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"

#include <functional>

class QWidget;

// The seven insert pages, in the order the dialog creates them.
enum class ZynLSInsertPageKind : int {
    Flown = 0,
    Gradient,
    PointSource,
    NPointSource,
    Individual,
    Column,
    GroundStacked
};

// Makes the page of a kind with `parent` (the dialog) as parent and host.
using ZynLSInsertPageFactory = std::function<ZynLSInsertBase*(ZynLSInsertPageKind kind, QWidget* parent)>;

// The pages the program uses. A page's class is registered here when it is
// built; until then the kind gets a ZynLSInsertPlaceholder.
ZynLSInsertBase* CreateLSInsertPage(ZynLSInsertPageKind kind, QWidget* parent);

// Inventory kind (ZYN_INVENTORY_TYPE value) of the systems a page inserts;
// the individual page answers for its single mode.
int LSInsertPageInventoryKind(ZynLSInsertPageKind kind);

// A page that inserts nothing: an empty content widget, a position that is
// always inside the limits and the default name of its kind.
class ZynLSInsertPlaceholder : public ZynLSInsertBase
{
    Q_OBJECT

public:
    ZynLSInsertPlaceholder(ZynLSInsertPageKind kind, QWidget* parent);

    QWidget* GetInsertWidget() override { return m_content; }
    void SetReferencePosition(double, double, double) override { }
    bool IsInsideAxisLimits() override { return true; }
    void SetPreviewLayer() override { }
    QString GetDefaultSystemName() override;

public slots:
    void onApply() override { }
    void onAccept() override { }
    void onRevert() override { }
    void onCancel() override { }

private:
    ZynLSInsertPageKind m_kind;
    QWidget* m_content;
};
