/*
 * Loads the meshes and mechanical data of the products into two maps keyed by product name and
 * hands out pointers to the records. A load turns file names into product paths, deciphers
 * distributed files or reads plain development ones, checks the mesh text, lets VTK parse it and
 * stores the result. Facing variants are then read from the files of their base product. One
 * recursive read-write lock guards both maps: lookups and ReadGuard take it for reading, the store
 * methods and Reload for writing. A mesh that fails is stored empty, while mechanical data that
 * fails is not stored.
 */
#include "model/systems/ZynSpeakerDataStore.h"

#include "common/ZynCryptFile.h"
#include "common/ZynLockedTemporaryDir.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "model/systems/ZynObserveVTKError.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSpeakerDataPassphrase.h"

#include <vtkNew.h>
#include <vtkOBJReader.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cmath>

// Q_INIT_RESOURCE declares a function of the global namespace, so it has to stand in a function
// outside any namespace; inside the unnamed one below it would not link.
static void initBuiltInMeshResources()
{
    Q_INIT_RESOURCE(speakerdata_builtin);
}

namespace {

// Both prefixes are relative to the application-data folder and end in a slash. Loading cuts them
// off to get a bare base name, so the slash has to stay.
const QString kSpeakerData = QStringLiteral("Speaker Data/");
const QString kDevelopmentSpeakerData = QStringLiteral("Development Speaker Data/");
const QString kMicPath = QStringLiteral("Speaker Data/Mic_Object");
const QString kDefaultPath = QStringLiteral("Speaker Data/Default_Object");

QString g_builtInMeshFolder;

QString appDataDir()
{
    return ZynUISettings::GetInstance()->getAppDataLocalDir();
}

QString builtInMesh(const QString& baseName)
{
    const QString folder = g_builtInMeshFolder.isEmpty() ? QStringLiteral(":/Images") : g_builtInMeshFolder;
    return folder + QLatin1Char('/') + baseName + QStringLiteral(".obj");
}

// Products that read a shared mechanical data file.
QString sharedPhysicalDataFile(const QString& name)
{
    // Several products share one file name, given without extension. A product that is not listed
    // gives an empty string, which LoadEntries takes as "has a file of its own".
    static const QHash<QString, QString> table = {
        { "HARL-TAMSIN-Forward", "harl-tamsin" },
        { "HARL-TAMSIN-Rearward", "harl-tamsin" },
        { "HARL-TAMSIN-420 (420 forward)", "harl-tamsin" },
        { "HARL-TAMSIN-420 (420 rearward)", "harl-tamsin" },
        { "HARL-TAMSIN (Ground Stack)", "harl-tamsin" },
        { "VRAK-QUILL-Forward", "vrak-quill" },
        { "VRAK-QUILL-Rearward", "vrak-quill" },
        { "VRAK-BRASK-Forward", "vrak-brask" },
        { "VRAK-BRASK-Rearward", "vrak-brask" },
        { "HARL-Sorrel forward", "harl-sorrel" },
        { "HARL-Sorrel rearward", "harl-sorrel" },
        { "HARL-VERRO (VERRO forward)", "harl-verro" },
        { "HARL-VERRO (VERRO rearward)", "harl-verro" },
        { "HARL-VERRO (Ground Stack)", "harl-verro" },
        { "HARL-VERRO (VERRO forward) with HARLPX-VERRO", "harl-verro-harlpx-verro" },
        { "HARL-VERRO (VERRO rearward) with HARLPX-VERRO", "harl-verro-harlpx-verro" },
        { "HARL-PELTO forward", "harl-pelto" },
        { "HARL-PELTO rearward", "harl-pelto" },
        { "HARL-PELTO (Ground Stack)", "harl-pelto" },
        { "Sorrel", "sorrel" },
        { "HARL-YN/G (GARVEN forward)", "harl-yng" },
        { "HARL-YN/G (GARVEN rearward)", "harl-yng" },
    };
    return table.value(name);
}

// Q.x := |P.x| - D, Q.z := P.z; Q.y keeps its own value.
void mirror(const ZynPoint3& p, ZynPoint3& q, double depth)
{
    // The rear of a loudspeaker lies at x = -depth, so a point 100 behind the origin ends up 100
    // ahead of the rear: with P.x = -100 and a depth of 700, Q.x is 100 - 700 = -600.
    q[0] = std::abs(p[0]) - depth;
    q[2] = p[2];
}

// The name must match exactly; other records stay as read and give false. Depth and the source
// points have to be in place, so this runs on a fully parsed record.
bool applyRearwardCorrections(const QString& name, ZynSpeakerPhysicalData& data)
{
    const double d = data.Depth;
    if (name == QLatin1String("HARL-TAMSIN-Rearward")) {
        mirror(data.GRP_B_AP1, data.GRP_B_AP4, d);
        mirror(data.GRP_B_AP2, data.FirstRearPoint, d);
    } else if (name == QLatin1String("HARL-TAMSIN-420 (420 rearward)")) {
        mirror(data.GRP_B_AP1, data.GRP_B_AP4, d);
        mirror(data.GRP_B_AP3, data.FirstRearPoint, d);
    } else if (name == QLatin1String("HARL-PELTO rearward")
        || name == QLatin1String("HARL-PELTO (310 rearward)")) {
        mirror(data.GRP_B_AP3, data.FirstRearPoint, d);
        mirror(data.GRP_B_AP1, data.SecondRearPoint, d);
    } else if (name == QLatin1String("VRAK-QUILL-Rearward") || name == QLatin1String("VRAK-BRASK-Rearward")
        || name == QLatin1String("HARL-RUNDEL-Rearward")) {
        mirror(data.GRP_B_AP1, data.SecondRearPoint, d);
    } else {
        return false;
    }
    // Only x changes. Unlike the points above, CoG is its own source: -200 with a depth of 700
    // gives -500, and a second pass would give -200 again.
    data.CoG[0] = std::abs(data.CoG[0]) - d;
    return true;
}

// A deciphered mesh in a private folder, removed when this goes away; its
// lock lets the next start-up remove the folder if this run crashes.
struct DecipheredFile
{
    // Members are destroyed in reverse order, so the file is deleted before its folder. Keep the
    // folder declared first.
    std::unique_ptr<ZynLockedTemporaryDir> dir;
    std::unique_ptr<QTemporaryFile> file;
};

// vtkOBJReader reads by file name, so the deciphered text has to go to disk. Null means that the
// source could not be opened, or the folder or file not made or fully written.
std::unique_ptr<DecipheredFile> decipherToTemporaryFile(const QString& path, const QByteArray& passphrase)
{
    QByteArray plain;
    if (!ZynSpeakerDataStore::DecryptFile(path, passphrase, plain))
        return nullptr;
    auto result = std::make_unique<DecipheredFile>();
    result->dir
        = std::make_unique<ZynLockedTemporaryDir>(QDir::tempPath() + QStringLiteral("/zyn-speaker-XXXXXX"));
    if (!result->dir->isValid())
        return nullptr;
    result->file
        = std::make_unique<QTemporaryFile>(result->dir->filePath(QStringLiteral("speakerFile-XXXXXX")));
    if (!result->file->open() || result->file->write(plain) != plain.size() || !result->file->flush())
        return nullptr;
    // Closing leaves the file on disk under its name; it is deleted with the QTemporaryFile, so
    // the caller has to keep the result until the reader is done.
    result->file->close();
    return result;
}

// readMesh fills model in every case, with an empty mesh after a failure, so callers store it
// without a null check.
struct MeshResult
{
    std::unique_ptr<ZynSpeakerModel> model;
    bool error = false;
    bool warning = false;
    QString errorText;
    QString warningText;
};

// The OBJ reader trusts what it reads: a vertex, texture or normal record
// without its numbers, or a face, line or point record naming an element not
// defined before it, makes it read outside its arrays. Empty when the records
// are whole and every index refers to an element defined earlier.
QString objRecordFault(const QString& file)
{
    QFile in(file);
    // A file that cannot be opened is no fault here: the VTK reader meets the same failure and
    // reports it through the observer.
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    // Vertices, texture coordinates and normals seen so far, in the order in which a reference
    // names them, so part k of "v/t/n" is checked against counts[k].
    qint64 counts[3] = { 0, 0, 0 };
    const auto numbers = [](const QList<QByteArray>& fields, int least, int most) {
        if (fields.size() - 1 < least || fields.size() - 1 > most)
            return false;
        for (int i = 1; i < fields.size(); ++i) {
            bool ok = false;
            const double value = fields[i].toDouble(&ok);
            if (!ok || !std::isfinite(value))
                return false;
        }
        return true;
    };
    for (qint64 line = 1; !in.atEnd(); ++line) {
        // simplified drops the line end and folds tabs and runs of blanks into one blank. A blank
        // line still gives one empty field, so first() is valid.
        const QList<QByteArray> fields = in.readLine().simplified().split(' ');
        const QByteArray& kind = fields.first();
        const auto fault = [line](const char* what) {
            return QStringLiteral("%1 on line %2").arg(QLatin1String(what)).arg(line);
        };
        if (kind == "v" || kind == "vt" || kind == "vn") {
            const int k = kind == "v" ? 0 : kind == "vt" ? 1 : 2;
            const bool whole = k == 0 ? numbers(fields, 3, 7)
                : k == 1              ? numbers(fields, 1, 3)
                                      : numbers(fields, 3, 3);
            if (!whole)
                return fault("incomplete coordinates");
            ++counts[k];
            continue;
        }
        if (kind != "f" && kind != "l" && kind != "p")
            continue;
        if (fields.size() < 2)
            return fault("record without indices");
        // Every reference of a record has one form: "v", "v/t", "v//n" or "v/t/n".
        int form = -1;
        for (int i = 1; i < fields.size(); ++i) {
            const QList<QByteArray> parts = fields[i].split('/');
            // "5//7" splits into three parts with an empty middle one and gets shape 4, which
            // tells it from "5/6/7" with shape 3. An empty part elsewhere, as in "5/", fails below
            // because it is not a number.
            const int shape = parts.size() == 3 && parts[1].isEmpty() ? 4 : int(parts.size());
            if (parts.size() > 3 || (form >= 0 && shape != form))
                return fault("mixed or malformed references");
            form = shape;
            for (int k = 0; k < parts.size(); ++k) {
                if (k == 1 && shape == 4)
                    continue;
                bool ok = false;
                const qint64 index = parts[k].toLongLong(&ok);
                // Indices count from 1, and only elements on earlier lines exist yet: after eight
                // vertices, 8 passes and 9 is refused. Negative indices, which OBJ uses to count
                // back, are refused too.
                if (!ok || index < 1 || index > counts[k])
                    return fault("index out of range");
            }
        }
    }
    return QString();
}

// Reads an OBJ mesh; an unreadable file gives an empty mesh and the observer's texts.
MeshResult readMesh(const QString& file, bool encrypted, const QByteArray& passphrase)
{
    // Owns the temporary file, so it has to outlive reader->Update(). Declared inside the branch,
    // it would delete the file before the reader opens it.
    std::unique_ptr<DecipheredFile> deciphered;
    QString readable = file;
    if (encrypted) {
        deciphered = decipherToTemporaryFile(file, passphrase);
        readable = deciphered ? deciphered->file->fileName() : QString();
    }
    // When deciphering failed the name is empty, this check finds nothing to open, and the reader
    // below produces the error.
    if (const QString fault = objRecordFault(readable); !fault.isEmpty()) {
        MeshResult refused;
        refused.error = true;
        refused.errorText = fault;
        refused.model = std::make_unique<ZynSpeakerModel>();
        refused.model->mesh = vtkSmartPointer<vtkPolyData>::New();
        refused.model->mesh->GetBounds(refused.model->bounds);
        refused.model->mesh->GetCenter(refused.model->centre);
        return refused;
    }
    vtkNew<vtkOBJReader> reader;
    vtkNew<ZynObserveVTKError> observer;
    reader->AddObserver(vtkCommand::ErrorEvent, observer);
    reader->AddObserver(vtkCommand::WarningEvent, observer);
    const QByteArray name = QFile::encodeName(readable);
    reader->SetFileName(name.constData());
    reader->Update();

    MeshResult result;
    result.error = observer->GetError();
    result.warning = observer->GetWarning();
    result.errorText = observer->GetErrorMessage();
    result.warningText = observer->GetWarningMessage();
    result.model = std::make_unique<ZynSpeakerModel>();
    result.model->mesh = vtkSmartPointer<vtkPolyData>::New();
    // The copy gives the record data of its own, with no tie to the reader, which goes away on
    // return.
    result.model->mesh->DeepCopy(reader->GetOutput());
    result.model->mesh->GetBounds(result.model->bounds);
    result.model->mesh->GetCenter(result.model->centre);
    return result;
}

} // namespace

ZynSpeakerDataStore* ZynSpeakerDataStore::s_instance = nullptr;

ZynSpeakerDataStore* ZynSpeakerDataStore::GetInstance()
{
    if (!s_instance)
        s_instance = new ZynSpeakerDataStore();
    return s_instance;
}

// Frees all records: pointers from GetModel and GetPhysicalData end here, and no ReadGuard may
// still be alive, since it points at the lock inside the store.
void ZynSpeakerDataStore::DeleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

std::unique_ptr<ZynSpeakerModel> ZynSpeakerDataStore::ParseMeshFile(const QString& path)
{
    return readMesh(path, false, QByteArray()).model;
}

void ZynSpeakerDataStore::SetBuiltInMeshFolderForTesting(const QString& folder)
{
    g_builtInMeshFolder = folder;
}

ZynSpeakerDataStore::ZynSpeakerDataStore()
{
    initBuiltInMeshResources();
}

ZynSpeakerDataStore::~ZynSpeakerDataStore() = default;

// Lookups work under a guard because the lock is recursive. A thread that holds a guard must not
// start a load: QReadWriteLock cannot turn a read lock into a write lock, so the thread would wait
// for itself.
ZynSpeakerDataStore::ReadGuard::ReadGuard(const ZynSpeakerDataStore* store)
    : m_lock(&store->m_lock)
{
    m_lock->lockForRead();
}

ZynSpeakerDataStore::ReadGuard::~ReadGuard()
{
    m_lock->unlock();
}

// Null for an unknown name; a record that is found may hold an empty mesh. The lock ends on
// return, so a thread other than the loading one needs a ReadGuard while it uses the pointer.
ZynSpeakerModel* ZynSpeakerDataStore::GetModel(const QString& name) const
{
    QReadLocker locker(&m_lock);
    const auto it = m_models.constFind(name);
    return it == m_models.constEnd() ? nullptr : it.value().get();
}

const ZynSpeakerPhysicalData* ZynSpeakerDataStore::GetPhysicalData(const QString& name) const
{
    QReadLocker locker(&m_lock);
    const auto it = m_physicalData.constFind(name);
    return it == m_physicalData.constEnd() ? nullptr : it.value().get();
}

// Replaces a record of the same name and frees the old one. Within Reload the thread already holds
// the write lock, and only the recursive mode lets it be taken again here.
void ZynSpeakerDataStore::StoreModel(const QString& name, std::unique_ptr<ZynSpeakerModel> model)
{
    QWriteLocker locker(&m_lock);
    m_models.insert(name, std::shared_ptr<ZynSpeakerModel>(std::move(model)));
}

void ZynSpeakerDataStore::StorePhysicalData(const QString& name, std::unique_ptr<ZynSpeakerPhysicalData> data)
{
    QWriteLocker locker(&m_lock);
    m_physicalData.insert(name, std::shared_ptr<ZynSpeakerPhysicalData>(std::move(data)));
}

// True tells only that the file opened. When it does not, plain keeps its former content.
bool ZynSpeakerDataStore::DecryptFile(const QString& path, const QByteArray& passphrase, QByteArray& plain)
{
    ZynCryptFile crypt(path, passphrase);
    if (!crypt.open(QIODevice::ReadOnly))
        return false;
    plain = crypt.readAll();
    crypt.close();
    return true;
}

// The comparison with QFileInfo refuses a name with a folder part: "../a.obj" gives "a.obj", which
// differs. A bare name without a file is passed over silently.
void ZynSpeakerDataStore::RemoveSpeakerDataFile(const QString& fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..")
        || QFileInfo(fileName).fileName() != fileName) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Refused to remove speaker data file : \"") + fileName + QStringLiteral("\""));
        return;
    }
    QDir dir(ZynUISettings::GetInstance()->getAppSpeakerDataDir());
    if (dir.exists(fileName))
        dir.remove(fileName);
}

std::unique_ptr<ZynSpeakerPhysicalData> ZynSpeakerDataStore::ParsePhysicalDataFile(const QString& path)
{
    // The microphone is turned away before the existence check, which would otherwise log its file
    // as missing.
    if (path == appDataDir() + QStringLiteral("/Speaker Data/Mic_Object.phy"))
        return nullptr;
    if (!QFileInfo::exists(path)) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR, path + QStringLiteral(" file does not exists"));
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, path + QStringLiteral("is corrupted does not exists"));
        return nullptr;
    }
    return ZynSpeakerPhysicalData::Parse(file.readAll(), path);
}

// Distributed data is enciphered. For development a plain file comes first; without one, the
// enciphered file of the same name in the distributed folder is used. A plain file that exists but
// does not parse gives null, with no second try.
std::unique_ptr<ZynSpeakerPhysicalData> ZynSpeakerDataStore::ReadPhysicalData(
    const QString& file, bool development, const QString& prefix, const QByteArray& passphrase) const
{
    if (file == appDataDir() + QStringLiteral("/Speaker Data/Mic_Object.phy"))
        return nullptr;
    QString enciphered = file;
    if (development) {
        if (QFileInfo::exists(file))
            return ParsePhysicalDataFile(file);
        // The extra 1 skips the slash. "Development Speaker Data/abc.phy" remains, and changing
        // the prefix gives "Speaker Data/abc.phy".
        const QString relative = file.mid(appDataDir().size() + 1);
        if (relative.startsWith(prefix))
            enciphered = appDataDir() + QLatin1Char('/') + kSpeakerData + relative.mid(prefix.size());
    }
    QByteArray plain;
    if (!DecryptFile(enciphered, passphrase, plain))
        return nullptr;
    return ZynSpeakerPhysicalData::Parse(plain, enciphered);
}

void ZynSpeakerDataStore::ShowMicrophoneWarning()
{
    if (m_microphoneWarningShown)
        return;
    // Set before the message is shown, because the box runs an event loop in which another load
    // could come back here.
    m_microphoneWarningShown = true;
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
        QStringLiteral(
            "Microphone file is missing or corrupted. \n\nPlease re-install the application to resolve "
            "the problem"),
        QString(), -1);
}

// Distributed files come first and development files second, so a development mesh replaces the
// distributed one of the same product.
void ZynSpeakerDataStore::LoadSpeakerData()
{
    ZynLogDebug(QStringLiteral("Method ZynSpeakerDataStore::LoadSpeakerData Start"));
    ZynProductNames registry;
    const QDir speakerDir(appDataDir() + QStringLiteral("/Speaker Data"));
    QStringList baseNames;
    if (speakerDir.exists()) {
        for (const QString& entry :
            speakerDir.entryList({ QStringLiteral("*.obj") }, QDir::Files, QDir::Unsorted))
            baseNames.append(entry.section(QLatin1Char('.'), 0, 0));
    }
    // The loop runs over a copy because the body takes names out of baseNames. A file whose base
    // name is itself a product name is deleted with its companions and not loaded.
    for (const QString& base : QStringList(baseNames)) {
        if (!registry.GetProductNames().contains(base))
            continue;
        baseNames.removeOne(base);
        RemoveSpeakerDataFile(base + QStringLiteral(".obj"));
        RemoveSpeakerDataFile(base + QStringLiteral(".phy"));
        RemoveSpeakerDataFile(base + QStringLiteral(".pol3d"));
    }
    const QHash<QString, QString> paths = registry.GetModelPaths(baseNames, kSpeakerData);
    if (!paths.isEmpty())
        LoadAll(paths, false);

    const QDir developmentDir(appDataDir() + QStringLiteral("/Development Speaker Data"));
    QStringList developmentNames;
    if (developmentDir.exists()) {
        for (const QString& entry :
            developmentDir.entryList({ QStringLiteral("*.obj") }, QDir::Files, QDir::Unsorted))
            developmentNames.append(entry.left(entry.size() - 4));
    }
    if (!developmentNames.isEmpty())
        Reload(developmentNames, true);
    ZynLogDebug(QStringLiteral("Method ZynSpeakerDataStore::LoadSpeakerData End"));
}

void ZynSpeakerDataStore::LoadAll(const QHash<QString, QString>& paths, bool development)
{
    if (LoadEntries(paths, development))
        ShowMicrophoneWarning();
}

// Works in two passes: the products of paths, then the facing variants of those products. LoadAll
// calls it without the lock and Reload with the write lock held, so it must not call GetModel or
// GetPhysicalData.
bool ZynSpeakerDataStore::LoadEntries(const QHash<QString, QString>& paths, bool development)
{
    bool microphoneFailed = false;
    const QString prefix = development ? kDevelopmentSpeakerData : kSpeakerData;
    const QByteArray passphrase = ZynSpeakerDataPassphrase::Current();
    ZynProductNames registry;
    const QStringList catalogProducts = registry.GetFileKeys().values();

    for (auto it = paths.constBegin(); it != paths.constEnd(); ++it) {
        const QString& product = it.key();
        const QString& path = it.value();
        MeshResult mesh;
        if (path == kMicPath || path == kDefaultPath) {
            // The built-in meshes are always enciphered with the build's value.
            mesh = readMesh(
                builtInMesh(path.mid(kSpeakerData.size())), true, ZynSpeakerDataPassphrase::BuildValue());
        } else {
            const QString file = appDataDir() + QLatin1Char('/') + path + QStringLiteral(".obj");
            // A distributed load notes catalogue products whose mesh file is absent; a development
            // load strikes a product off once its own mesh file exists. Reading goes on either
            // way.
            if (!development) {
                if (!QFileInfo::exists(file) && catalogProducts.contains(product))
                    m_missingProducts.append(product);
            } else if (QFileInfo::exists(file)) {
                m_missingProducts.removeAll(product);
            }
            mesh = readMesh(file, !development, passphrase);
        }
        if (mesh.error || mesh.warning) {
            if (path == kMicPath)
                microphoneFailed = true;
            else
                ZynLogDebug(QStringLiteral("vtkOBJReader Error: ") + path + QStringLiteral(".obj ")
                    + (mesh.error ? mesh.errorText : mesh.warningText));
        }
        // Stored even after an error, with an empty mesh, so GetModel finds each product of paths.
        StoreModel(product, std::move(mesh.model));

        const QString shared = sharedPhysicalDataFile(product);
        // "HARL-TAMSIN-Forward" reads "Speaker Data/harl-tamsin.phy", for example, while its mesh
        // still comes from its own path.
        const QString phyFile = shared.isEmpty()
            ? appDataDir() + QLatin1Char('/') + path + QStringLiteral(".phy")
            : appDataDir() + QLatin1Char('/') + prefix + shared + QStringLiteral(".phy");
        std::unique_ptr<ZynSpeakerPhysicalData> data
            = ReadPhysicalData(phyFile, development, prefix, passphrase);
        // The record is corrected and named before it is stored, since from then on other threads
        // can see it. Null leaves an older record in place, unless Reload has removed it.
        if (data) {
            applyRearwardCorrections(product, *data);
            data->name = product;
            StorePhysicalData(product, std::move(data));
        }
    }

    // Runs after the first pass so that variants stored there are found as well. Each variant
    // known by then gets its records from the base product's files, so reloading the base
    // refreshes its variants.
    if (!paths.isEmpty()) {
        for (const auto& variants : ZynProductNames::FacingVariants()) {
            if (!paths.contains(variants.first))
                continue;
            for (const QString& variant : variants.second) {
                // Only this thread writes the maps: no read lock here (a
                // reload holds the write lock, which forbids a read lock).
                if (m_models.contains(variant))
                    LoadProduct(variants.first, variant, development);
            }
        }
    }
    return microphoneFailed;
}

// name chooses the files, key the name under which the records are stored; for a facing variant
// the two differ.
void ZynSpeakerDataStore::LoadProduct(const QString& name, const QString& key, bool development)
{
    const QString prefix = development ? kDevelopmentSpeakerData : kSpeakerData;
    const QByteArray passphrase = ZynSpeakerDataPassphrase::Current();
    QString base = name;
    {
        ZynProductNames registry;
        const QMap<QString, QString>& keys = registry.GetFileKeys();
        // Searches the map backwards, from product name to file base name. QMap runs in key order,
        // so the first non-empty key wins; with no match the product name itself is the base name.
        for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
            if (it.value() == name && !it.key().isEmpty()) {
                base = it.key();
                break;
            }
        }
    }
    const QString stem = appDataDir() + QLatin1Char('/') + prefix + base;
    MeshResult mesh = readMesh(stem + QStringLiteral(".obj"), !development, passphrase);
    if (mesh.error)
        ZynLogDebug(QStringLiteral("vtkOBJReader Error: ") + base + QStringLiteral(".obj ") + mesh.errorText);
    if (mesh.warning)
        ZynLogDebug(
            QStringLiteral("vtkOBJReader Error: ") + base + QStringLiteral(".obj ") + mesh.warningText);
    StoreModel(key, std::move(mesh.model));

    std::unique_ptr<ZynSpeakerPhysicalData> data
        = ReadPhysicalData(stem + QStringLiteral(".phy"), development, prefix, passphrase);
    if (data) {
        data->name = key;
        StorePhysicalData(key, std::move(data));
    }
}

void ZynSpeakerDataStore::Reload(const QStringList& names, bool development)
{
    const QString prefix = development ? kDevelopmentSpeakerData : kSpeakerData;
    ZynProductNames registry;
    const QHash<QString, QString> paths = registry.GetModelPaths(names, prefix);
    QHash<QString, QString> kept;
    for (auto it = paths.constBegin(); it != paths.constEnd(); ++it) {
        // With the prefix removed, "Speaker Data/abc" has to be "abc" in names to be kept. remove
        // edits in place, hence the copy.
        if (names.contains(QString(it.value()).remove(prefix)))
            kept.insert(it.key(), it.value());
    }
    bool microphoneFailed = false;
    {
        // Readers holding a ReadGuard finish before any record is freed.
        QWriteLocker locker(&m_lock);
        // The old records go first, so a product whose data cannot be read this time ends up
        // without it and not with a stale one. The write lock stays held while files are read, so
        // other threads see no gap between old and new.
        for (auto it = kept.constBegin(); it != kept.constEnd(); ++it) {
            m_models.remove(it.key());
            m_physicalData.remove(it.key());
        }
        microphoneFailed = LoadEntries(kept, development);
    }
    if (microphoneFailed)
        ShowMicrophoneWarning();
}
