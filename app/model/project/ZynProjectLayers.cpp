// Project operations on layers and on the drawing files of the working folder.
#include "common/ZynLogWriter.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynSystemObject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ZynProject::ClearDXFDisplayData()
{
    m_dxfLayerData.clear();
}

// Returns the canonical path of an existing file inside the working folder, or an empty string
// after an error log line that ends in `refusal`. The name is checked first, then the file's
// existence, then where it really lies once links are followed. `missing` may be null; it turns
// true only when nothing of that name exists, so a caller can tell absence from refusal.
QString ZynProject::ResolveWorkingFile(const QString& fileName, const QString& refusal, bool* missing) const
{
    if (missing)
        *missing = false;
    const QString folder = GetTemporaryFolder();
    // For "sub/a.dxf" fileName() gives "a.dxf", which differs from the whole, so a name with a
    // path in it is refused. "." and ".." would pass that comparison and are excluded by name.
    const bool bareName = !fileName.isEmpty() && fileName != QLatin1String(".")
        && fileName != QLatin1String("..") && QFileInfo(fileName).fileName() == fileName;
    if (folder.isEmpty() || !bareName) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Stored drawing file \"%1\" is not a file of the project folder; %2")
                .arg(fileName, refusal));
        return QString();
    }
    const QString root = QDir(folder).canonicalPath();
    const QFileInfo file(QDir(folder).filePath(fileName));
    if (!file.exists()) {
        // exists() follows links, so a link whose target is gone also ends here; it is still an
        // entry of the folder and does not count as missing.
        if (missing)
            *missing = !file.isSymLink();
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Stored drawing file \"%1\" is missing from the project folder; %2")
                .arg(fileName, refusal));
        return QString();
    }
    const QString target = file.canonicalFilePath();
    // The added slash keeps a neighbour out: with root /tmp/p1, the path /tmp/p10/a.dxf starts
    // with the root's text but not with "/tmp/p1/". An empty root must fail on its own, since the
    // prefix would shrink to "/" and match every absolute Unix path.
    if (root.isEmpty() || !target.startsWith(root + QLatin1Char('/'))) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Stored drawing file \"%1\" lies outside the project folder; %2")
                .arg(fileName, refusal));
        return QString();
    }
    return target;
}

// False covers both a name that was refused, which is logged, and a removal that failed.
bool ZynProject::DeleteWorkingFile(const QString& fileName)
{
    const QString target = ResolveWorkingFile(fileName, QStringLiteral("not deleted"));
    return !target.isEmpty() && QFile::remove(target);
}

void ZynProject::RemoveLayerSystemNames(ZynLayer* layer)
{
    if (!layer)
        return;
    for (auto it = layer->ObjectsBegin(); it != layer->ObjectsEnd(); ++it) {
        RemoveSystemNamesOf(it->second);
        RemoveGeometry(it->second, true);
        // The drawing being drawn or edited dies with its layer.
        if (m_freeDrawObject == it->second)
            m_freeDrawObject = nullptr;
    }
}

// The layer destroys its objects next, and a system object frees its record:
// every name that points at one of them leaves the maps, group members too.
void ZynProject::RemoveSystemNamesOf(ZynObject* object)
{
    if (!object)
        return;
    if (object->GetObjectType() == ZYN_SYSTEM_OBJECT) {
        const auto* system = dynamic_cast<const ZynSystemObject*>(object);
        const bool column = system && system->IsVeskLoudSpeaker();
        // An object whose state flag is off is looked up with 6 in place of its own subtype.
        RemoveSystemName(object->GetName(), object->GetStateFlag() ? object->GetSubType() : 6, column);
        return;
    }
    const auto* group = dynamic_cast<const ZynObjectAssembly*>(object);
    if (!group)
        return;
    // The group's own name sits in one of two maps, and its members' state flags decide which, so
    // they must still be alive here. Other assemblies have no entry of their own but may hold
    // system objects, hence the descent below for both kinds.
    if (object->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT) {
        if (group->AnyMemberStateFlag())
            m_groupedLoudspeakers.remove(object->GetName());
        else
            m_groupedMicrophones.remove(object->GetName());
    }
    for (ZynObject* member : group->GetMembers())
        RemoveSystemNamesOf(member);
}
