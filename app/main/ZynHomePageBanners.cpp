// The main window's outward-facing commands: the update banners and their
// links, the refresh of loudspeaker systems after new speaker data, the
// Help menu's web pages and the agreement window.
#include "main/ZynHomePage.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "common/ZynUrlOpener.h"
#include "main/ZynLicenseAgreement.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "model/systems/ZynVersionCheck.h"
#include "model/systems/windows/ZynVersionUpdate.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynUpdateBanner.h"

#include <QDir>
#include <QUrl>

#include <map>

namespace {

// The banners for new and updated speaker data carry this word as their href. It is a marker, not
// a web address, so their texts and this constant must keep the same spelling for
// onUpdateLinkActivated to recognise the link.
const QString kVersionUpdateLink = QStringLiteral("versionUpdate");
const QString kDemonstrationDataNotice
    = QStringLiteral("The loudspeakers offered are synthetic demonstration data written by this program, "
                     "not real products: their predictions show how the program works, not how a real "
                     "system sounds.");
// The trailing slash matters: SystemObjectsRefresh cuts exactly this many characters off a path,
// and what remains must not begin with a slash.
const QString kSpeakerDataFolder = QStringLiteral("Speaker Data/");

// The panel (inventory kind) of a system kind, -1 for kinds not rebuilt.
int panelOfKind(int kind)
{
    // The result serves as the panel number for PanelCalls, and -1 makes SystemObjectsRefresh
    // leave the system alone. A kind added here also needs its own build call in the switch there.
    switch (kind) {
    case ZynSystemObject::Flown:
        return ZYN_INVENTORY_FLOWN_ARRAY;
    case ZynSystemObject::GroundStacked:
        return ZYN_INVENTORY_GROUND_STACKED_ARRAY;
    case ZynSystemObject::PointSource:
        return ZYN_INVENTORY_POINT_SOURCE_ARRAY;
    case ZynSystemObject::NPointSource:
        return ZYN_INVENTORY_N_POINT_SOURCE_ARRAY;
    case ZynSystemObject::Individual:
        return ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER;
    case ZynSystemObject::Gradient:
        return ZYN_INVENTORY_GRADIENT_ARRAY;
    default:
        return -1;
    }
}

} // namespace

// --- banners ---------------------------------------------------------------------

// Texts from the downloaded feed are shown as plain text inside the rich text.
void ZynHomePage::onNewVersionAvailable(const QString& version)
{
    // Escaping lets an address with an ampersand survive inside the href; the rich text turns it
    // back, so the activated link equals the plain setting again. Both values go into one arg
    // call, so a "%2" inside the version text is not replaced by the address.
    const QString address = ZynUISettings::GetInstance()->GetDownloadPageAddress();
    const QString text
        = QStringLiteral("New! Version %1 of Tarvek 3D is available, <a href=\"%2\">download here</a>")
              .arg(version.toHtmlEscaped(), address.toHtmlEscaped());
    m_ui->updateMessage->showUpdateMessage(
        text, 3,
        [this](bool ticked) {
            // The stored notice goes only when the callback reports a tick; otherwise it stays.
            if (ticked)
                RemoveUpdateKey(true);
        },
        true);
}

void ZynHomePage::onNewSpeakerFilesAvailable(const QString& models)
{
    const QString text = QStringLiteral(
        "New Loudspeaker model available: %1 <a href=\"versionUpdate\">Go to loudspeaker data</a>")
                             .arg(models.toHtmlEscaped());
    // Unlike the version banner, this one ignores the flag: whenever the callback runs, the new
    // loudspeaker notice is removed.
    m_ui->updateMessage->showUpdateMessage(
        text, 2, [this](bool) { RemoveUpdateKey(false); }, false);
}

void ZynHomePage::onUpdatedSpeakerFilesAvailable()
{
    // No callback is passed, so this banner clears no stored notice.
    m_ui->updateMessage->showUpdateMessage(
        QStringLiteral(
            "Updated Loudspeaker Data available <a href=\"versionUpdate\">Go to loudspeaker data</a>"),
        1, nullptr, false);
}

void ZynHomePage::ShowDemonstrationDataNotice()
{
    m_ui->updateMessage->showUpdateMessage(kDemonstrationDataNotice, 0, nullptr, false);
}

void ZynHomePage::RemoveUpdateKey(bool version)
{
    ZynVersionCheck notices;
    if (version)
        notices.ClearAvailableVersion();
    else
        notices.ClearNewLoudspeakers();
}

// Only the two links the banners write are followed: the speaker-data link
// and the configured https download page.
void ZynHomePage::onUpdateLinkActivated(const QString& link)
{
    ZynLogDebug(QStringLiteral("Method ZynHomePage::onUpdateLinkActivated"));
    // The marker is tested first because it would fail the https check below. The banner is
    // dismissed before the window that replaces it opens.
    if (link == kVersionUpdateLink) {
        m_ui->updateMessage->dismiss();
        ShowVersionUpdateDlg();
        return;
    }
    const QString download = ZynUISettings::GetInstance()->GetDownloadPageAddress();
    // Strict parsing leaves a malformed setting without a scheme, so the https test below refuses
    // it.
    const QUrl address(download, QUrl::StrictMode);
    // The link must match the setting character for character, and the address opened is the one
    // built from the setting. The empty test is needed because an empty link would equal an empty
    // setting. With an http setting, even the banner's own link ends here and is logged.
    if (link.isEmpty() || link != download || address.scheme() != QLatin1String("https")
        || !ZynUrlOpener::isWebAddress(address)) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Banner link ignored: ") + link);
        return;
    }
    ZynUrlOpener::openWebPage(address);
}

void ZynHomePage::ShowVersionUpdateDlg()
{
    if (!m_versionUpdate)
        return;
    // The preselection is set before the window appears, while Synch starts once it is already
    // shown.
    m_versionUpdate->SetPreselectDefaultInstall(true);
    m_versionUpdate->show();
    m_versionUpdate->Synch(false);
}

// --- speaker data refresh -------------------------------------------------------

void ZynHomePage::SystemObjectsRefresh(const QStringList& stems)
{
    ZynLogDebug(QStringLiteral("Method ZynHomePage::SystemObjectsRefresh"));
    ZynProject* project = m_activeProject;
    if (stems.isEmpty() || !project)
        return;
    // The table leads from a model name to a path that may start with the speaker data folder; it
    // is built once for the whole refresh.
    ZynProductNames registry;
    const QHash<QString, QString> paths
        = registry.GetModelPaths(registry.GetModelFileNames(), kSpeakerDataFolder);

    // Every loudspeaker system by name.
    std::map<QString, ZynSystemLoudSpeakerArray*> systems;
    // The loop counts through the inventory kinds, so the constants between these two must stay
    // consecutive. The map orders the systems by name, and emplace keeps the first entry when a
    // name comes up again.
    for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind) {
        const QMap<QString, ZynSystemLoudSpeakerArray*> arrays = project->GetArrayMap(kind);
        for (auto it = arrays.cbegin(); it != arrays.cend(); ++it)
            systems.emplace(it.key(), it.value());
    }
    for (const auto& [name, array] : systems) {
        ZynSystemObject* system = array ? array->GetSystemObject() : nullptr;
        if (!system)
            continue;
        // One matching element is enough, since the system is rebuilt as a whole.
        bool changed = false;
        for (const ZynLoudSpeakerElement& element : array->GetElements()) {
            QString file = element.GetModel();
            // The model name is brought to the form used in stems. With a path of "Speaker
            // Data/abc/def", the text compared is "abc/def"; a model missing from the table is
            // compared under its own name.
            if (paths.contains(file)) {
                file = paths.value(file);
                if (file.startsWith(kSpeakerDataFolder))
                    file.remove(0, kSpeakerDataFolder.size());
            }
            if (stems.contains(file)) {
                changed = true;
                break;
            }
        }
        const int kind = system->GetSubType();
        const int panel = panelOfKind(kind);
        // Kinds without a panel stop here, which is why the switch below has no default.
        if (!changed || panel < 0)
            continue;
        // The reference index is read before the rebuild and handed back to the two point source
        // builds; the other builds take no index. It is -1 when the array has no anchor.
        const int reference = array->GetAnchor() ? array->GetAnchor()->GetReferenceIndex() : -1;
        switch (kind) {
        case ZynSystemObject::Flown:
            system->BuildFlownArray();
            break;
        case ZynSystemObject::GroundStacked:
            system->BuildGroundStackedArray();
            break;
        case ZynSystemObject::PointSource:
            system->BuildPointSourceArray(reference);
            break;
        case ZynSystemObject::NPointSource:
            system->BuildNPointSourceArray(reference);
            break;
        case ZynSystemObject::Individual:
            system->BuildIndividualLoudSpeaker();
            break;
        case ZynSystemObject::Gradient:
            system->BuildGradientArray();
            break;
        }
        // The preview is redrawn after the build, so it shows the new state, and only for a panel
        // that is on screen.
        QWidget* widget = PanelCalls().PanelWidget(panel);
        if (widget && widget->isVisible())
            PanelCalls().RebuildPreview(panel);
    }
    // The scene is updated once after the loop rather than per system, and also when no system
    // matched.
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(true, false, false);
}

// --- help and web pages -------------------------------------------------------------

void ZynHomePage::onActionHelpContentsTriggered()
{
    // Both members are set before the network test, so they are the same on either path. Only the
    // local path uses the page name; online, the address is opened as it stands.
    m_helpAddress = ZynUISettings::GetInstance()->GetOnlineHelpAddress();
    m_helpPage = QStringLiteral("index.html");
    if (IsConnectedToNetwork()) {
        // A failed open online ends with the warning; the local help is used only when there is no
        // network.
        if (!ZynUrlOpener::openWebPage(QUrl(m_helpAddress))) {
            ZynMessageHandler::instance()->ShowMessage(
                ZYN_MESSAGE_WARNING, QStringLiteral("Unable to open the Help Link"), QString(), -1);
        }
        return;
    }
    OpenLocalHelpPage(
        ZynUISettings::GetInstance()->getAppDataLocalDir() + QStringLiteral("/Help/") + m_helpPage);
}

void ZynHomePage::OpenLocalHelpPage(const QString& path)
{
    // fromLocalFile turns the path into a proper file address, also when it contains spaces or a
    // drive letter.
    if (ZynUrlOpener::open(QUrl::fromLocalFile(path)))
        return;
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
        QStringLiteral("Unable to open the local Help: no program to show web pages was found.\n\n"
                       "The page is %1")
            .arg(QDir::toNativeSeparators(path)),
        QString(), -1);
}

void ZynHomePage::OpenWebPage(const QString& address, const QString& page)
{
    const QString link = QStringLiteral("Unable to open the %1 Link").arg(page);
    ZynMessageHandler* messages = ZynMessageHandler::instance();
    // The missing address is tested before the network, so an unset page is reported as such even
    // when offline. For "Release Notes" the text starts "Unable to open the Release Notes Link"
    // and each case adds its own ending.
    if (address.isEmpty()) {
        messages->ShowMessage(ZYN_MESSAGE_INFORMATION,
            link + QStringLiteral(": no web address is set for it in the settings."), QString(), -1);
        return;
    }
    if (!IsConnectedToNetwork()) {
        messages->ShowMessage(ZYN_MESSAGE_INFORMATION,
            link + QStringLiteral(": the network cannot be reached."), QString(), -1);
        return;
    }
    if (!ZynUrlOpener::openWebPage(QUrl(address)))
        messages->ShowMessage(ZYN_MESSAGE_ERROR, link + QLatin1Char('.'), QString(), -1);
}

void ZynHomePage::onActionReleaseNotesTriggered()
{
    OpenWebPage(ZynUISettings::GetInstance()->GetReleaseNotesAddress(), QStringLiteral("Release Notes"));
}

void ZynHomePage::onActionRiggingSafetyLimitsTriggered()
{
    OpenWebPage(ZynUISettings::GetInstance()->GetRiggingSafetyAddress(),
        QStringLiteral("Rigging Safety Limits Analysis"));
}

void ZynHomePage::onBtuCalculatorButtonClicked()
{
    OpenWebPage(
        ZynUISettings::GetInstance()->GetAmperageCalculatorAddress(), QStringLiteral("BTU Calculator"));
}

void ZynHomePage::onActionEULATriggered()
{
    if (m_licenseAgreement)
        m_licenseAgreement->show();
}
