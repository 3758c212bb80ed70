/*
 * Builds one rule object per registry row of the parsed data file and answers lookups by product
 * name. Initialize reads the text, either the built-in resource or a test text, parses it, and
 * fills a hash of plain pointers whose objects belong to a separate list in the same
 * function-local state. Lookups before Initialize find an empty hash and return null.
 */
#include "model/rigging/ZynRigConstraintsRegistry.h"

#include "model/rigging/ZynRigConstraintsData.h"
#include "model/rigging/ZynTableRigConstraints.h"

#include "common/ZynLogWriter.h"

#include <QFile>
#include <QHash>

#include <memory>
#include <vector>

// The resource of a static library must be registered by hand (outside any namespace).
static void InitRiggingResource()
{
    Q_INIT_RESOURCE(rigging);
}

namespace {

struct RegistryState
{
    int initialized = 0;
    QHash<QString, ZynRigConstraints*> table;
    // Owns every instance ever built, so that pointers handed out stay valid until exit.
    std::vector<std::unique_ptr<ZynRigConstraints>> instances;
    bool useTestText = false;
    QString testText;
};

RegistryState& State()
{
    static RegistryState state;
    return state;
}

const char* const kDataFilePath = ":/rigging/rig-constraints.md";

} // namespace

bool ZynRigConstraintsRegistry::ReadDataFile(QString& text)
{
    InitRiggingResource();
    QFile file(QString::fromLatin1(kDataFilePath));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

void ZynRigConstraintsRegistry::Initialize()
{
    RegistryState& state = State();
    if (state.initialized != 0)
        return;
    // Counted before the file is read, so a failed load is not tried again; later calls return at
    // once until ResetForTesting sets the count back to zero.
    ++state.initialized;

    QString text = state.testText;
    if (!state.useTestText && !ReadDataFile(text)) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Rigging data file %1 cannot be read").arg(QLatin1String(kDataFilePath)));
        return;
    }
    ZynRigConstraintsData data;
    if (!data.Parse(text)) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, QStringLiteral("Rigging data not loaded: %1").arg(data.ErrorString()));
        return;
    }
    // A parsed file has a class row for every registry row.
    for (const ZynRigRegistryRow& row : data.RegistryRows()) {
        // The dereference relies on Parse refusing a registry row whose class has no Table A row.
        const ZynRigClassRecord& record = *data.FindClass(row.className);
        state.instances.push_back(std::make_unique<ZynTableRigConstraints>(row.productName, record));
        // A product name that occurs twice ends up pointing at the later row's object; the earlier
        // one stays owned by instances.
        state.table.insert(row.productName, state.instances.back().get());
    }
}

ZynRigConstraints* ZynRigConstraintsRegistry::GetRigConstraints(const QString& productName)
{
    return State().table.value(productName, nullptr);
}

void ZynRigConstraintsRegistry::ResetForTesting(const QString& text)
{
    RegistryState& state = State();
    state.initialized = 0;
    // Only the lookup is emptied.
    state.table.clear();
    state.useTestText = true;
    state.testText = text;
}
