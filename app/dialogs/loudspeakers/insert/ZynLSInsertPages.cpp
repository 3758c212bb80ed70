/*
 * Maps each page kind to its page class and to its inventory number, and implements the
 * placeholder page. The dialog gets a page through CreateLSInsertPage, while a placeholder uses
 * the inventory number to ask the active project for its next free system name.
 */
#include "dialogs/loudspeakers/insert/ZynLSInsertPages.h"

#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynGroundStackedLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynIndividualLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynNPointSourceLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynPointSourceLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynVESKLSInsert.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"

ZynLSInsertBase* CreateLSInsertPage(ZynLSInsertPageKind kind, QWidget* parent)
{
    // Each page replaces its placeholder here once it is built.
    switch (kind) {
    case ZynLSInsertPageKind::Individual:
        return new ZynIndividualLSInsert(parent);
    case ZynLSInsertPageKind::Column:
        return new ZynVESKLSInsert(parent);
    case ZynLSInsertPageKind::PointSource:
        return new ZynPointSourceLSInsert(parent);
    case ZynLSInsertPageKind::NPointSource:
        return new ZynNPointSourceLSInsert(parent);
    case ZynLSInsertPageKind::GroundStacked:
        return new ZynGroundStackedLSInsert(parent);
    case ZynLSInsertPageKind::Flown:
        return new ZynFlownLSInsert(parent);
    case ZynLSInsertPageKind::Gradient:
        return new ZynGradientLSInsert(parent);
    // The seven kinds all have a case above, so just a value outside the enumeration ends here and
    // still gets a usable page rather than null.
    default:
        return new ZynLSInsertPlaceholder(kind, parent);
    }
}

int LSInsertPageInventoryKind(ZynLSInsertPageKind kind)
{
    // The numbers do not follow the enumeration's order: Gradient is 1 there but 4 here. A cast of
    // the kind would therefore give the wrong inventory kind.
    switch (kind) {
    case ZynLSInsertPageKind::Flown:
        return 1;
    case ZynLSInsertPageKind::Individual:
        return 2;
    case ZynLSInsertPageKind::Column:
        return 3;
    case ZynLSInsertPageKind::Gradient:
        return 4;
    case ZynLSInsertPageKind::GroundStacked:
        return 5;
    case ZynLSInsertPageKind::PointSource:
        return 6;
    case ZynLSInsertPageKind::NPointSource:
        return 7;
    }
    return 12;
}

ZynLSInsertPlaceholder::ZynLSInsertPlaceholder(ZynLSInsertPageKind kind, QWidget* parent)
    : ZynLSInsertBase(parent)
    , m_kind(kind)
    , m_content(new QWidget(this))
{
    m_content->setObjectName(QStringLiteral("placeholderContent"));
}

QString ZynLSInsertPlaceholder::GetDefaultSystemName()
{
    // Without an active project there is nothing to number the name from, so the name stays empty.
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    return project ? project->GetNextSystemName(LSInsertPageInventoryKind(m_kind)) : QString();
}
