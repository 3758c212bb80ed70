/*
 * Builds a registry of product names and file keys from the fixed tables, adds what "catalog.json"
 * brings, and derives product lists and model paths from it. The merging happens in the
 * constructor, so names and keys stay the same for the life of an object. GetObjFileNames() must
 * run before GetIndividualProducts(), which starts from the stems it stored. GetModelPaths() takes
 * its stems as an argument instead, and fills a path table that it keeps between calls.
 */
#include "model/systems/ZynProductNames.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "model/systems/ZynProductTables.h"

#include <QDir>
#include <QFile>

namespace {

// File stems with a hyphen, which GetIndividualProducts() leaves out; GetVeskProducts() gives the
// product names, written with a space.
const QStringList& columnKeys()
{
    static const QStringList keys = { "vesk-32", "vesk-64", "vesk-96" };
    return keys;
}

// Product names whose model file is shared, with the file key they use.
const QVector<QPair<QString, QString>>& sharedModelFiles()
{
    // The key cannot be worked out from the name: "HARL-RUNDEL-Forward" uses "vrak-rundel". Names
    // must match the registry exactly, or GetModelPaths() falls back to the product's own key or
    // the default object.
    static const QVector<QPair<QString, QString>> table = {
        { "HARL-TAMSIN-Forward", "harl-tamsin" },
        { "HARL-TAMSIN (Ground Stack)", "harl-tamsin" },
        { "HARL-TAMSIN-420 (420 forward)", "harl-tamsin" },
        { "HARL-TAMSIN-Rearward", "harl-tamsin" },
        { "HARL-TAMSIN-420 (420 rearward)", "harl-tamsin" },
        { "HARL-Sorrel forward", "harl-sorrel" },
        { "HARL-Sorrel (Ground Stack, 0 deg Position)", "harl-sorrel" },
        { "HARL-Sorrel (Ground Stack, -5 deg Position)", "harl-sorrel" },
        { "HARL-Sorrel rearward", "harl-sorrel" },
        { "HARL-VERRO (VERRO forward)", "harl-verro" },
        { "HARL-VERRO (Ground Stack)", "harl-verro" },
        { "HARL-VERRO (VERRO rearward)", "harl-verro" },
        { "HARL-PELTO forward", "harl-pelto" },
        { "HARL-PELTO rearward", "harl-pelto" },
        { "HARL-PELTO (Ground Stack)", "harl-pelto" },
        { "HARL-PELTO (TOVA-310-310 forward)", "harl-pelto" },
        { "HARL-PELTO (TOVA-310-310 rearward)", "harl-pelto" },
        { "HARL-PELTO (310 forward)", "harl-pelto" },
        { "HARL-PELTO (310 rearward)", "harl-pelto" },
        { "VRAK-QUILL-Forward", "vrak-quill" },
        { "VRAK-QUILL-Rearward", "vrak-quill" },
        { "VRAK-BRASK-Forward", "vrak-brask" },
        { "VRAK-BRASK-Rearward", "vrak-brask" },
        { "HARL-VERRO (VERRO forward) with HARLPX-VERRO", "harl-verro-harlpx-verro" },
        { "HARL-VERRO (VERRO rearward) with HARLPX-VERRO", "harl-verro-harlpx-verro" },
        { "HARL-RUNDEL-Forward", "vrak-rundel" },
        { "HARL-RUNDEL-Rearward", "vrak-rundel" },
        { "VRAK-YK", "vrak-yk" },
    };
    return table;
}

// An empty result means that the name has no shared file, and GetModelPaths() then tries its other
// sources.
QString sharedModelFile(const QString& name)
{
    for (const auto& entry : sharedModelFiles()) {
        if (entry.first == name)
            return entry.second;
    }
    return QString();
}

} // namespace

// GetModelPaths() copies the path of the base name to each name in its list, so a variant needs no
// file key of its own.
const QVector<QPair<QString, QStringList>>& ZynProductNames::FacingVariants()
{
    static const QVector<QPair<QString, QStringList>> table = {
        { "530-SUBRA", { "530-SUBRA front facing", "530-SUBRA rear facing" } },
        { "970-SUBRA", { "970-SUBRA front facing", "970-SUBRA rear facing" } },
        { "MAXSUBRA", { "MAXSUBRA front facing", "MAXSUBRA rear facing" } },
        { "310-SUBRA",
            { "310-SUBRA front facing", "310-SUBRA front facing (CADDO Forward)", "310-SUBRA rear facing",
                "310-SUBRA front facing, middle slot", "310-SUBRA front facing, middle slot (CADDO forward)",
                "310-SUBRA rear facing, middle slot" } },
        { "420-SUBRA",
            { "420-SUBRA front facing (TAMSIN forward)", "420-SUBRA front facing",
                "420-SUBRA rear facing" } },
    };
    return table;
}

ZynProductNames::ZynProductNames()
{
    ZynLogDebug(QStringLiteral("Initializing the Product names for System Objects."));
    // The fixed entries go in before the catalog because MergeCatalogEntry() only fills gaps: on a
    // clash the fixed entry stays. Catalog names therefore follow the fixed ones in
    // GetProductNames().
    m_productNames = ZynProductTables::FixedProductNames();
    for (const auto& entry : ZynProductTables::FixedFileKeys())
        m_fileKeys.insert(entry.first, entry.second);
    ReadCatalog();
    // Without a catalog the registry works with the fixed entries alone.
    if (!m_catalog)
        return;
    for (const auto& part : m_catalog->riggingParts)
        MergeCatalogEntry(part->name, part->prefix);
    for (const auto& family : m_catalog->speakerFamilies) {
        for (const auto& speaker : family->speakers)
            MergeCatalogEntry(speaker->name, speaker->prefix);
    }
}

ZynProductNames::~ZynProductNames() = default;

// Name and prefix are checked separately, so one can be added while the other is dropped. A new
// name with the prefix "ktr-1p" joins the product names, but that key still gives "KTR-1P", so the
// new name finds no key in GetModelPaths().
void ZynProductNames::MergeCatalogEntry(const QString& name, const QString& prefix)
{
    if (!m_productNames.contains(name))
        m_productNames.append(name);
    if (!m_fileKeys.contains(prefix))
        m_fileKeys.insert(prefix, name);
}

void ZynProductNames::ReadCatalog()
{
    const QString path = QDir(ZynUISettings::GetInstance()->getAppDataLocalDir())
                             .absoluteFilePath(QStringLiteral("catalog.json"));
    QFile file(path);
    // A missing or unreadable file is not reported; m_catalog stays null.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    // The file is closed by now, so KeepDamagedCopy() gets a path that this function no longer
    // holds open. No copy is kept of an empty file.
    m_catalog = ZynCatalog::Parse(bytes);
    // A catalog that is no JSON object (cut short, overwritten): the next
    // download or generated set replaces it, the copy stays.
    if (!m_catalog && !bytes.isEmpty())
        ZynCommonUtils::KeepDamagedCopy(path, QStringLiteral("it is not a readable catalog"));
}

QStringList ZynProductNames::GetVeskProducts()
{
    return { "VESK 32", "VESK 64", "VESK 96" };
}

// Base names without a facing; each is also a base name in FacingVariants(), which lists the names
// with one.
QStringList ZynProductNames::GetGradientSubwoofers()
{
    return { "310-SUBRA", "420-SUBRA", "530-SUBRA", "970-SUBRA" };
}

QStringList ZynProductNames::GetNPointSourceProducts()
{
    return { "PYRRA-K7 (110 x 50)", "PYRRA-K7 (50 x 110)", "PYRRA-K9 (70 x 50)", "PYRRA-K9 (50 x 70)" };
}

QStringList ZynProductNames::GetPointSourceProducts()
{
    return { "WF-1P", "KTW-D1", "KTW-D2", "KTW-D3", "KTW-1P", "KTW-2P", "KTS-1P (80 x 50)",
        "KTS-1P (50 x 80)", "KTSmini (80 x 50)", "KTSmini (50 x 80)", "KTR-1P", "KTR-2P" };
}

QStringList ZynProductNames::GetGroundStackProducts()
{
    return { "HARL-TAMSIN (Ground Stack)", "420-SUBRA", "240-KRV", "250-KRV", "280-KRV", "530-SUBRA",
        "970-SUBRA", "MAXSUBRA", "HARL-VERRO (Ground Stack)", "HARL-Sorrel (Ground Stack, -5 deg Position)",
        "HARL-Sorrel (Ground Stack, 0 deg Position)", "310-SUBRA" };
}

QStringList ZynProductNames::GetGridNames(int applicationMode)
{
    QStringList names = { "VRAK-Wendral", "HARL-RUNDEL-Forward", "HARL-RUNDEL-Rearward",
        "HARL-TAMSIN-Forward", "HARL-TAMSIN-Rearward", "HARL-PELTO forward", "HARL-PELTO rearward",
        "VRAK-QUILL-Forward", "VRAK-QUILL-Rearward", "VRAK-BRASK-Forward", "VRAK-BRASK-Rearward", "VRAK-970",
        "VRAK-280", "VRAK-530", "HARL-TAMSIN-420 (420 forward)", "HARL-TAMSIN-420 (420 rearward)",
        "HARL-PELTO (TOVA-310-310 forward)", "HARL-PELTO (TOVA-310-310 rearward)", "HARL-PELTO (310 forward)",
        "HARL-PELTO (310 rearward)", "HARL-VERRO (VERRO forward)", "HARL-VERRO (VERRO rearward)",
        "HARL-VERRO (VERRO forward) with HARLPX-VERRO", "HARL-VERRO (VERRO rearward) with HARLPX-VERRO",
        "HARL-Sorrel forward", "HARL-Sorrel rearward" };
    if (applicationMode == 0)
        names.append(QStringLiteral("VRAK-YK"));
    return names;
}

void ZynProductNames::GetObjFileNames()
{
    QDir dir(ZynUISettings::GetInstance()->getAppDataLocalDir() + QStringLiteral("/Speaker Data"));
    // A missing folder gives an empty list, so the stored stems end up empty and not stale.
    const QStringList entries = dir.entryList({ QStringLiteral("*.obj") }, QDir::Files);
    m_modelFileNames.clear();
    for (int i = 0; i < entries.size(); ++i) {
        // Cuts the four characters of ".obj": "kts-1p_50x80.obj" becomes "kts-1p_50x80".
        const QString base = entries.at(i).left(entries.at(i).size() - 4);
        m_modelFileNames.append(base);
        ZynLogDebug(QStringLiteral("File number: ") + QString::number(i)
            + QStringLiteral(" File name from Obj folder : ") + base);
    }
}

// Works on file stems until the last loop, because the column, rigging and duplicate checks all
// compare stems; translating to product names earlier would make them miss.
QStringList ZynProductNames::GetIndividualProducts() const
{
    QStringList result;
    for (const QString& name : m_modelFileNames) {
        if (columnKeys().contains(name))
            continue;
        // Model-file names are file stems: a rigging part is known by its prefix.
        bool riggingPart = false;
        // With no catalog, no stem can be recognised as a rigging part, so such models stay in the
        // list.
        if (m_catalog) {
            for (const auto& part : m_catalog->riggingParts)
                riggingPart = riggingPart || part->prefix == name;
        }
        if (!riggingPart)
            result.append(name);
    }

    QDir development(
        ZynUISettings::GetInstance()->getAppDataLocalDir() + QStringLiteral("/Development Speaker Data"));
    // Unsorted, so the order of the names added from this folder is not guaranteed.
    const QStringList directivity
        = development.entryList({ QStringLiteral("*.pol3d") }, QDir::Files, QDir::Unsorted);
    for (const QString& file : directivity) {
        // ".pol3d" has six characters.
        const QString base = file.left(file.size() - 6);
        // A product with both a model and a directivity file is listed once, at the place of its
        // model.
        if (columnKeys().contains(base) || result.contains(base))
            continue;
        result.append(base);
    }

    for (QString& name : result) {
        // Translates in place: "ktw-d1" becomes "KTW-D1", while a stem without a key is returned
        // unchanged.
        const auto key = m_fileKeys.constFind(name);
        if (key != m_fileKeys.constEnd())
            name = key.value();
    }
    return result;
}

// baseFolder is joined by plain concatenation and must end with a separator: "X/" and "TAMSIN"
// give "X/tamsin". m_modelPaths is not cleared, so entries of an earlier call stay unless they are
// overwritten.
QHash<QString, QString> ZynProductNames::GetModelPaths(
    const QStringList& modelFileNames, const QString& baseFolder)
{
    for (int i = 0; i < m_productNames.size(); ++i) {
        const QString& name = m_productNames.at(i);
        if (!modelFileNames.contains(name)) {
            bool keyFound = false;
            // Searches the map by value; if several keys lead to one name, the first in sorted key
            // order wins.
            for (auto it = m_fileKeys.constBegin(); it != m_fileKeys.constEnd(); ++it) {
                if (it.value() == name) {
                    m_modelPaths.insert(name, baseFolder + it.key());
                    keyFound = true;
                    break;
                }
            }
            // Looked up even when a key was found, because a shared file replaces the path just
            // stored. "Microphone" also replaces it, but the default object is used only when
            // there is neither a key nor a shared file. Those two fixed paths ignore baseFolder.
            const QString shared = sharedModelFile(name);
            if (!shared.isEmpty())
                m_modelPaths.insert(name, baseFolder + shared);
            else if (name == QLatin1String("Microphone"))
                m_modelPaths.insert(name, QStringLiteral("Speaker Data/Mic_Object"));
            else if (!keyFound)
                m_modelPaths.insert(name, QStringLiteral("Speaker Data/Default_Object"));
        }
        ZynLogDebug(QStringLiteral("Product number: ") + QString::number(i)
            + QStringLiteral(" Product name : ") + name);
    }

    // A stem that is no product name gets a path under the stem itself, so "tamsin" can be looked
    // up as well as "TAMSIN".
    for (const QString& file : modelFileNames) {
        if (!m_productNames.contains(file))
            m_modelPaths.insert(file, baseFolder + file);
    }

    // Has to come last: "420-SUBRA front facing" has no key and got the default object above, and
    // only here receives the path of "420-SUBRA".
    for (const auto& variants : FacingVariants()) {
        const auto base = m_modelPaths.constFind(variants.first);
        // A base without a path, such as "MAXSUBRA" when neither the catalog nor a model file
        // names it, leaves its variants with the paths they have.
        if (base == m_modelPaths.constEnd())
            continue;
        // Copied first, because the inserts below may rehash the table and invalidate the
        // iterator.
        const QString path = base.value();
        for (const QString& variant : variants.second)
            m_modelPaths.insert(variant, path);
    }
    return m_modelPaths;
}
