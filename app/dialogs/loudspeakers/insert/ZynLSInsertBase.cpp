/*
 * Gives the page operations their do-nothing defaults and passes the name and layer accessors on
 * to the host. The host is found once, from the constructor's parent, and each accessor tests it
 * for null before use. The two rename operations reach an element table by casting the page
 * itself.
 */
#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"

#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertHost.h"

// A null parent, or one that is no ZynLSInsertHost, leaves the host null. Giving the page another
// parent later does not change it.
ZynLSInsertBase::ZynLSInsertBase(QWidget* parent)
    : QWidget(parent)
    , m_host(dynamic_cast<ZynLSInsertHost*>(parent))
{ }

ZynLSInsertBase::~ZynLSInsertBase() = default;

void ZynLSInsertBase::onRiggingReport() { }

void ZynLSInsertBase::LoadDefaults() { }

void ZynLSInsertBase::RemovePreviewObject() { }

void ZynLSInsertBase::DeletePreviewObject() { }

QString ZynLSInsertBase::GetDefaultSystemName()
{
    return QString();
}

void ZynLSInsertBase::ShowPreview() { }

void ZynLSInsertBase::RefreshModelList() { }

void ZynLSInsertBase::UpdateRiggingStatus() { }

void ZynLSInsertBase::UpdateElectricalStatus() { }

void ZynLSInsertBase::RecalculateArray() { }

void ZynLSInsertBase::ResetPreviewCamera() { }

void ZynLSInsertBase::UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames)
{
    // The cast succeeds just for a page class that also derives from ZynLSArraySettings; for other
    // pages the renames are dropped here.
    if (auto* table = dynamic_cast<ZynLSArraySettings*>(this))
        table->UpdateOutputChannelOptions(renames);
}

void ZynLSInsertBase::UpdateProcessorOptions(const QHash<QString, QString>& renames)
{
    if (auto* table = dynamic_cast<ZynLSArraySettings*>(this))
        table->UpdateProcessorOptions(renames);
}

void ZynLSInsertBase::ApplyProjectMode(int) { }

void ZynLSInsertBase::SetUncoupledArrayMode(int) { }

ZynSystemLoudSpeakerArray* ZynLSInsertBase::GetInsertedSystem() const
{
    return nullptr;
}

QString ZynLSInsertBase::GetLayerName() const
{
    return m_host ? m_host->GetLayerName() : QString();
}

QString ZynLSInsertBase::GetSystemName() const
{
    return m_host ? m_host->GetSystemName() : QString();
}

void ZynLSInsertBase::SetLayerName(const QString& name)
{
    if (m_host)
        m_host->SetLayerName(name);
}

void ZynLSInsertBase::SetSystemName(const QString& name)
{
    if (m_host)
        m_host->onSpeakerNameChanged(name);
}
