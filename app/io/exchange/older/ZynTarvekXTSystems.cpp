// Section readers of the older scenario document that build loudspeaker
// systems: individual and column loudspeakers, virtual arrays (flown,
// ground-stacked, point-source, N-point-source) and gradient subwoofer arrays.
#include "io/exchange/older/ZynTarvekXTParser.h"
#include "io/exchange/older/ZynTarvekXTTrace.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace ZynTarvekXTTrace;

namespace {

const QChar kDegree(0x00B0);

void warnUnsupported(const QString& model)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
        QStringLiteral("Unsupported Loudspeaker model '") + model + QStringLiteral("' cannot be loaded"),
        QString(), -1);
}

bool hasModel(const QString& name)
{
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    // The guard lives for the lookup alone. The pointer is compared with null and not kept, so
    // nothing found in the store is used after the lock is released.
    const ZynSpeakerDataStore::ReadGuard guard(store);
    return store->GetModel(name) != nullptr;
}

bool hasPhysicalData(const QString& name)
{
    // Looks at a different record from hasModel: the individual loudspeaker reader decides by this
    // one whether to ask for a replacement, while the array readers decide by hasModel.
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    const ZynSpeakerDataStore::ReadGuard guard(store);
    return store->GetPhysicalData(name) != nullptr;
}

// Cluster plates and top brackets: the grid products of the rigging data.
bool isMountingAccessory(const ZynRigConstraints* rigging)
{
    return rigging && rigging->IsGrid();
}

// Device name and output label of output `channel` of the processor at
// `address` in the project's processor list; both empty when the position
// selects no processor, the label empty when the processor lacks the output
// (its output map holds more entries than it has outputs), which is then
// listed once in `missing`.
void linkProcessor(const ZynProject& project, int address, int channel, QString& processor, QString& output,
    QStringList& missing)
{
    // Cleared first, so that the early returns below leave both texts empty whatever the caller
    // passed in.
    processor.clear();
    output.clear();
    const QStringList names = project.GetSignalProcessorNames(true);
    // The address is a position in the list, counted from 0. Missing or malformed text reads as 0
    // and so selects the first processor.
    if (address < 0 || address >= names.size())
        return;
    const ZynDeviceConfigurationSettings* settings = project.GetSignalProcessor(names.at(address));
    if (!settings)
        return;
    processor = settings->GetDeviceName();
    const ZynOutputChannelMap* outputs = settings->GetOutputMap();
    const bool exists = channel >= 0 && channel < settings->GetOutputCount();
    const ZynOutputChannel* found = outputs && exists ? outputs->FindChannel(channel) : nullptr;
    if (found && found->GetSettings()) {
        output = found->GetSettings()->GetLabel();
        return;
    }
    // The document counts channels from 0 and the message from 1, so channel 3 is reported as
    // "Output Channel 4". Widening to 64 bits before adding 1 keeps the largest int from
    // overflowing.
    const QString link = QStringLiteral("%1: Output Channel %2").arg(processor).arg(qint64(channel) + 1);
    if (!missing.contains(link))
        missing.append(link);
}

// True (with a log line) when an object or an array record already bears
// `name`: a second system of that name would replace the first's record.
bool systemNameTaken(const ZynProject& project, const QString& name)
{
    // The readers call this for every item before registering it, so a repeated name within one
    // document is caught as well as one the project had before. The loop relies on the inventory
    // kinds from flown to N-point source having consecutive values, and it is not entered when the
    // layer manager already knows the name.
    bool taken = project.GetLayerManager() && project.GetLayerManager()->HasObjectNamed(name);
    for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; !taken && kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind)
        taken = project.GetArrayMap(kind).contains(name);
    if (taken)
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Skipped existing loudspeaker system name: ") + name);
    return taken;
}

// After the Add operation of a system whose record `array` was registered
// under `name`: the new object goes into `layer` with its element positions
// brought up to date; a refused record leaves the project's map and is freed.
void finishSystem(ZynProject& project, ZynSystemLoudSpeakerArray* array, bool added, int systemKind,
    bool column, ZynLayer* layer, const QString& name)
{
    // The record gets its scene object during the Add operation, so it is asked for only now. Both
    // a successful call and an object are needed before the layer is touched.
    ZynSystemObject* object = array->GetSystemObject();
    if (added && object) {
        layer->InsertObject(object);
        object->UpdateElementPositions();
        return;
    }
    // The entry is removed only if it is this very record, so another system under the same name
    // keeps its place. The systemKind argument must be the kind the Add call used.
    const int kind = int(array->GetInventoryType());
    if (project.GetArrayMap(kind).value(name) == array)
        project.RemoveSystemName(name, systemKind, column);
    // A record that has a scene object is not deleted here, even when the Add operation reported
    // failure.
    if (!object)
        delete array;
}

double metresToMillimetres()
{
    return ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_MILLIMETERS, ZYN_UNIT_DISTANCE);
}

// Centre of gravity (millimetres) of the registered system an anchor of
// these values denotes.
void centreOfGravity(ZynProject& project, const ZynSystemLoudSpeakerAnchor& like, double cog[3])
{
    // The probe is a temporary anchor that repeats name, type, position and centre line; its
    // rotation is left at 0. The system must already be in the project under these values, which
    // is why the readers insert the record before calling this. The result is scaled from metres,
    // so 1.5 becomes 1500.
    const ZynSystemLoudSpeakerAnchor probe(like.GetName(), like.GetType(), like.GetX(), like.GetY(),
        like.GetZ(), 0, 0, 0, like.IsCenterLine(), true, 0, 0);
    project.RunRiggingCalculation(cog, &probe);
    const double factor = metresToMillimetres();
    for (int i = 0; i < 3; ++i)
        cog[i] *= factor;
}

// The splay text as a real: trimmed, C locale, empty or malformed as 0.
double splayAngle(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // "nan" and "inf" convert successfully, so they need the finite test; one such value would
    // otherwise spread into the sum of all splay angles.
    return ok && std::isfinite(value) ? value : 0.0;
}

// Orientation and rig direction of an array, as read from its anchor. Flown and ground-stacked
// arrays need both a vertical orientation and a direction. A horizontal array needs no direction,
// but bottom-up reverses its element order. Unknown texts leave flags false, and an array that is
// neither flown, ground-stacked nor horizontal is not built.
struct ArrayShape
{
    bool vertical = false;
    bool horizontal = false;
    bool topDown = false;
    bool bottomUp = false;
    bool flown() const { return vertical && topDown; }
    bool ground() const { return vertical && bottomUp; }
};

// Whether the rigging data allows the model in the array's kind; sets
// `nPoint` for a horizontal array that only an N-point source can hold.
bool compatible(const ZynRigConstraints& rigging, const ArrayShape& shape, bool& nPoint)
{
    // A shape that fits none of the three kinds passes here and is dropped later by the reader.
    // The nPoint flag is set but never cleared, so one such element makes the whole array an
    // N-point source; callers must start with false.
    if (shape.flown())
        return !rigging.GetFlownCompatibleProducts().isEmpty();
    if (shape.ground())
        return !rigging.GetGroundStackCompatibleProducts().isEmpty();
    if (shape.horizontal && rigging.GetPointSourceCompatibleProducts().isEmpty()) {
        // Reached when no point-source products are listed. The model is still accepted if it has
        // N-point products or bears one of the two names; otherwise the array is refused.
        if (!rigging.GetNPointSourceCompatibleProducts().isEmpty()
            || rigging.GetProductName() == QLatin1String("GROL50-K7")
            || rigging.GetProductName() == QLatin1String("GROL70-K7")) {
            nPoint = true;
            return true;
        }
        return false;
    }
    return true;
}

} // namespace

QString ZynTarvekXTParser::NormaliseArrayModel(const QString& text, bool groundStacked, bool checkPass) const
{
    QString model = text;
    // The suffixes go before the remaining degree signs are spelt out, or "90°H" in a ground stack
    // would become "90 degH" and not "90". A sign without H or V stays for the next step: "5°
    // Frame" becomes "5 deg Frame".
    model.remove(QStringLiteral("°H")).remove(QStringLiteral("°V")).remove(QStringLiteral(" Cluster Plates"));
    if (groundStacked)
        model.replace(kDegree, QStringLiteral(" deg"));
    // The store is searched only when the first two conditions are false. A model of a flown or
    // horizontal array that the store knows therefore keeps its name in the build pass but goes
    // through the legacy table in the check pass, so the two passes can arrive at different names.
    if (checkPass || groundStacked || !hasModel(model))
        model = legacyModelNames.Resolve(model);
    return model;
}

// Turns each item into an array record with a single element, either a column or an ordinary
// loudspeaker. Name, layer, model and output link are settled first; then the record is
// registered, the scene object added and the outcome passed to finishSystem.
void ZynTarvekXTParser::ReadIndividualLoudSpeakersData(QDomElement section, ZynProject* project)
{
    Begin("ReadIndividualLoudSpeakersData");
    const QDomNodeList nodes = section.childNodes();
    if (!nodes.isEmpty())
        ZynLog(
            ZYN_LOG_DEBUG, QStringLiteral("Number of Loudspeakers fetched") + QString::number(nodes.size()));
    // Replacement chosen for each unknown model, kept for the whole section so that several
    // loudspeakers of one model share one answer.
    QMap<QString, QString> replacements;
    for (int i = 0; project && i < nodes.size(); ++i) {
        const QDomNode item = nodes.at(i);
        const QString name = Field(item, QStringLiteral("loudspeakerName")).trimmed();
        if (systemNameTaken(*project, name))
            continue;
        const auto position = PlanePoint(
            *project, RealField(item, QStringLiteral("x")), RealField(item, QStringLiteral("y")));
        const bool centreLine = BoolField(item, QStringLiteral("centerLine"));
        const double angle = RealField(item, QStringLiteral("angle"));
        const bool inverted = BoolField(item, QStringLiteral("inverted"));
        QString layerName = Field(item, QStringLiteral("layerName")).trimmed();
        ZynLayer* layer = ItemLayer(*project, layerName);
        const QString orientation = Field(item, QStringLiteral("orientation"));

        QString model = Field(item, QStringLiteral("loudspeakerModel"));
        model.remove(QStringLiteral("°H")).remove(QStringLiteral("°V"));
        model = legacyModelNames.Resolve(model);
        // Brings the spacing to one form: all blanks are removed, then one is put back for the
        // three listed sizes. "VESK32" and "VESK  32" both become "VESK 32", while another size
        // stays without blanks. The column test below compares with exactly this spelling.
        if (model.contains(QLatin1String("VESK"))) {
            model.remove(QLatin1Char(' '));
            for (const char* size : { "32", "64", "96" }) {
                if (model == QLatin1String("VESK") + QLatin1String(size))
                    model = QStringLiteral("VESK ") + QLatin1String(size);
            }
        }
        // Applied before the data check, so that a model answered earlier does not lead to the
        // question again.
        model = replacements.value(model, model);
        // Without a callback the model keeps its name and the import of this item goes on, even
        // though no physical data was found.
        if (!hasPhysicalData(model) && replacementModelCallback) {
            // Blocks this thread while the user chooses; no store lock held.
            const QString answer = replacementModelCallback(model);
            // An empty answer leaves this loudspeaker out. It is not remembered, so a later item
            // of the same model asks again.
            if (answer.isEmpty())
                continue;
            replacements.insert(model, answer);
            model = answer;
        }

        // Decided on the final name, so a replacement that is one of these three models is built
        // as a column too.
        const bool column = model == QLatin1String("VESK 32") || model == QLatin1String("VESK 64")
            || model == QLatin1String("VESK 96");
        QString processor, output;
        if (column) {
            // Columns get fixed texts here, and their processor address and channel are not read.
            processor = QStringLiteral("Direct");
            output = QStringLiteral("N/A");
        } else {
            linkProcessor(*project, IntField(item, QStringLiteral("processorAddressIndex")),
                IntField(item, QStringLiteral("processorChannelIndex")), processor, output, missingOutputs);
        }
        // Tested after the link was resolved, so a missing output is listed even for a loudspeaker
        // that has no layer to go to.
        if (!layer)
            continue;

        // The view decides which entry takes the drawing angle and which orientation is tipped by
        // -90. A horizontal loudspeaker at angle 30 gives (0, 0, 30) in plan view and (-90, -30,
        // 0) in section view.
        double rotation[3] = { 0.0, 0.0, 0.0 };
        if (project->GetImportPlaneFlag()) {
            rotation[0] = orientation == QLatin1String("vertical") ? -90.0 : 0.0;
            rotation[2] = angle;
        } else {
            rotation[0] = orientation == QLatin1String("horizontal") ? -90.0 : 0.0;
            rotation[1] = -angle;
        }
        // The anchor takes the rotation as entries 1, 2, 0, unlike the Add call, which gets the
        // array in its own order. The other readers in this program pass it to their anchors in
        // the same way.
        auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(name,
            column ? QStringLiteral("VESK Loudspeaker System") : QStringLiteral("Individual Loudspeaker"),
            position[0], position[1], position[2], rotation[1], rotation[2], rotation[0], centreLine, true, 0,
            0);
        auto data = std::make_unique<ZynIndividualArrayData>(inverted, layer->GetGUID());
        std::vector<ZynLoudSpeakerElement> elements { { model, 0.0, centreLine, processor, output } };
        const QMap<QString, int> counts { { model, 1 } };
        // The record takes over anchor, data and elements. From the Insert call on the project's
        // map refers to it, and finishSystem takes it out again if the Add call is refused.
        ZynSystemLoudSpeakerArray* array = nullptr;
        if (column) {
            array = new ZynVeskLoudSpeakerArray(
                std::move(anchor), std::move(data), std::move(elements), counts);
            array->GetAnchor()->SetAnchorPoint(13);
            project->InsertVeskArray(array);
        } else {
            array = new ZynIndividualLoudSpeakerArray(
                std::move(anchor), std::move(data), std::move(elements), counts);
            array->GetAnchor()->SetAnchorPoint(13);
            project->InsertIndividualArray(array);
        }

        bool addToLayer = false;
        // The 13 repeats the anchor point set on the record, and the 4 is the system kind that
        // finishSystem receives as well; change them together.
        const bool added = project->AddLoudSpeaker(position.data(), rotation, { model }, { 0.0 },
            layerName.toStdString(), true, name, centreLine, { centreLine }, 0.0, 0.0, 0.0, {}, true, 13, 4,
            false, addToLayer, true, false);
        finishSystem(*project, array, added, 4, column, layer, name);
    }
    End("ReadIndividualLoudSpeakersData");
}

// Handles each array in two passes. The check pass looks at all models without touching the
// project; the build pass collects the elements, chooses the kind, turns orders and signs to fit
// it, registers the record and adds the system. An array given up on the way is skipped by itself,
// before its record is registered, and the next one is read.
void ZynTarvekXTParser::ReadVirtualLoudspeakerArrayData(QDomElement section, ZynProject* project)
{
    Begin("ReadVirtualLoudspeakerArrayData");
    for (QDomNode item = section.firstChild(); project && !item.isNull(); item = item.nextSibling()) {
        const QDomElement anchorItem = item.firstChildElement(QStringLiteral("loudspeakerArrayAnchor"));
        const QString name = Field(anchorItem, QStringLiteral("loudspeakerArrayName"));
        const auto position = PlanePoint(
            *project, RealField(anchorItem, QStringLiteral("x")), RealField(anchorItem, QStringLiteral("y")));
        const bool anchorCentreLine = BoolField(anchorItem, QStringLiteral("centerLine"));
        const double angle = RealField(anchorItem, QStringLiteral("angle"));
        QString layerName = Field(anchorItem, QStringLiteral("layerName"));
        ZynLayer* layer = ItemLayer(*project, layerName);
        ArrayShape shape;
        const QString orientation = Field(anchorItem, QStringLiteral("orientation"));
        const QString rigDirection = Field(anchorItem, QStringLiteral("rigDirection"));
        shape.vertical = orientation == QLatin1String("vertical");
        shape.horizontal = orientation == QLatin1String("horizontal");
        shape.topDown = rigDirection == QLatin1String("top_down");
        shape.bottomUp = rigDirection == QLatin1String("bottom_up");
        const bool facingLeft = Field(anchorItem, QStringLiteral("facingDirection")) == QLatin1String("left");
        const QList<QDomElement> items = Repeated(item, QStringLiteral("loudspeakerArrayElement"));

        if (systemNameTaken(*project, name))
            continue;

        // Check pass: every model known and allowed in the array's kind.
        bool nPoint = false;
        QString unsupported;
        for (const QDomElement& element : items) {
            const QString model = NormaliseArrayModel(
                Field(element, QStringLiteral("loudspeakerModel")), shape.ground(), true);
            const ZynRigConstraints* rigging = ZynRigConstraintsRegistry::GetRigConstraints(model);
            // A model the store knows but that has no rigging data is accepted, since only
            // existing data can rule a model out. The first refused model ends the check and is
            // the one named in the warning.
            if (!hasModel(model) || (rigging && !compatible(*rigging, shape, nPoint))) {
                unsupported = model;
                break;
            }
        }
        if (!unsupported.isNull()) {
            warnUnsupported(unsupported);
            continue;
        }

        // Build pass.
        const bool front = Field(items.value(0), QStringLiteral("splayedFrom")) == QLatin1String("front");
        // Records, models, splays, centre lines and allowed angles are parallel lists with one
        // entry per element. Whatever reorders one of them must reorder all.
        std::vector<ZynLoudSpeakerElement> records;
        QStringList models;
        QList<double> splays;
        QList<bool> centreLines;
        QList<QList<double>> allowed;
        QMap<QString, int> counts;
        double splaySum = 0.0;
        for (const QDomElement& element : items) {
            const QString model = NormaliseArrayModel(
                Field(element, QStringLiteral("loudspeakerModel")), shape.ground(), false);
            double splay = splayAngle(Field(element, QStringLiteral("relativeAngle")));
            // These two shapes use the size of the angle only, so -3 is read as 3. The direction
            // is put back later by the sign changes for each kind.
            if (shape.flown() || (shape.horizontal && shape.bottomUp))
                splay = std::abs(splay);
            const bool centreLine = BoolField(element, QStringLiteral("centerLine"));
            centreLines.append(centreLine);
            QString processor, output;
            linkProcessor(*project, IntField(element, QStringLiteral("processorAddressIndex")),
                IntField(element, QStringLiteral("processorChannelIndex")), processor, output,
                missingOutputs);
            records.emplace_back(model, splay, centreLine, processor, output);
            counts[model] += 1;
            // The record keeps the angle as it is, while the list for the Add call holds it
            // negated for vertical arrays: a flown element with -3 has 3 in its record and -3 in
            // the list.
            splays.append(shape.horizontal ? splay : -splay);
            const ZynRigConstraints* rigging = ZynRigConstraintsRegistry::GetRigConstraints(model);
            if (rigging && hasModel(model) && !compatible(*rigging, shape, nPoint)) {
                unsupported = model;
                break;
            }
            models.append(model);
            // One list is stored for each element, even an empty one, to keep the positions in
            // step. An empty table allows just 0; flown arrays get negated angles to match the
            // sign in the splay list; a model without rigging data gets no options.
            QList<double> options;
            if (rigging) {
                const ZynSplayAngleTable table = rigging->GetFlownSplayAngles();
                if (table.isEmpty()) {
                    options.append(0.0);
                } else {
                    for (const ZynSplayAngleEntry& entry : table.value(model)) {
                        if (shape.flown())
                            options.append(-entry.angle);
                        else if (shape.ground() || shape.horizontal)
                            options.append(entry.angle);
                    }
                }
            }
            allowed.append(options);
            // Added up with the sign of the records. Only the two horizontal kinds use the sum.
            splaySum += splay;
        }
        // A model whose rigging data differs from the checked name's: only
        // this array is left out.
        if (!unsupported.isNull()) {
            warnUnsupported(unsupported);
            continue;
        }
        // An array without a layer, or with an orientation or direction that matches no kind, is
        // passed over without a message.
        if (!layer || (!shape.flown() && !shape.ground() && !shape.horizontal))
            continue;

        const int n = int(records.size());
        // The text counts loudspeakers from 1 and the index counts from 0. Unless the order is
        // reversed below, the index stays at the first element and the text is the number of
        // elements.
        QString referenceText = QString::number(n);
        int referenceIndex = 0;
        if (shape.horizontal && shape.bottomUp) {
            std::reverse(records.begin(), records.end());
            if (nPoint) {
                int accessories = 0;
                for (const QString& model : models)
                    accessories
                        += isMountingAccessory(ZynRigConstraintsRegistry::GetRigConstraints(model)) ? 1 : 0;
                // Mounting accessories do not count as loudspeakers. Four elements with one
                // accessory give index 4 - 1 - 1 = 2 and text "3"; a point source of four elements
                // has index 3 and keeps the text "4".
                referenceIndex = n - accessories - 1;
                referenceText = QString::number(n - accessories);
                // In an N-point source the records and the list for the Add call end up with
                // opposite signs: bottom-up arrays turn the records here, top-down arrays turn the
                // list further below.
                for (ZynLoudSpeakerElement& record : records)
                    record.SetSplayAngle(-record.GetSplayAngle());
            } else {
                referenceIndex = n - 1;
            }
            // The model names follow the records as well: the system is
            // built, and later rebuilt, from one element order.
            models = ReverseList(models);
            splays = ReverseList(splays);
            centreLines = ReverseList(centreLines);
            allowed = ReverseList(allowed);
            // The single angles were made positive above, so the sum of a bottom-up array becomes
            // negative here: 5 and 3 give -8.
            splaySum = -splaySum;
        }

        // From here on this number selects the record class, the Insert and Add calls and the kind
        // finishSystem removes: 0 flown, 1 ground-stacked, 2 point source, 3 N-point source. The
        // nPoint flag can be set for horizontal arrays only, so it does not affect the first two.
        int systemKind = 0;
        QString type;
        // The side comes from the first element's "splayedFrom" and applies to the whole array; an
        // array without elements counts as not front.
        int anchorPoint = front ? 0 : 14;
        if (shape.flown()) {
            type = QStringLiteral("Flown Loudspeaker System");
        } else if (shape.ground()) {
            systemKind = 1;
            type = QStringLiteral("Ground Stacked Loudspeaker System");
            anchorPoint = front ? 5 : 11;
        } else if (nPoint) {
            systemKind = 3;
            type = QStringLiteral("N-Point Source Array System");
        } else {
            systemKind = 2;
            type = QStringLiteral("Point Source Array System");
        }
        double rotation[3] = { 0.0, 0.0, 0.0 };
        const bool plan = project->GetImportPlaneFlag();
        // Vertical arrays at angle 10 get (-90, 0, 10) in plan view; in section view they get (0,
        // -170, 180) when facing left and (0, -10, 0) otherwise. Horizontal arrays get (0, 0, 10)
        // in plan and (90, -10, 0) in section view, and the facing direction plays no part.
        if (systemKind <= 1) {
            if (plan) {
                rotation[0] = -90.0;
                rotation[2] = angle;
            } else if (facingLeft) {
                rotation[1] = angle - 180.0;
                rotation[2] = 180.0;
            } else {
                rotation[1] = -angle;
            }
        } else if (plan) {
            rotation[2] = angle;
        } else {
            rotation[0] = 90.0;
            rotation[1] = -angle;
        }

        // The anchor carries the rotation, so that a rebuild keeps it.
        auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, type, position[0], position[1],
            position[2], rotation[1], rotation[2], rotation[0], anchorCentreLine, true, 0, 0);
        // Taken before the pointer is moved into the record: the move passes on ownership but
        // leaves the anchor where it is, so the reference can still be used for the centre of
        // gravity below.
        const ZynSystemLoudSpeakerAnchor& placed = *anchor;
        const QString guid = layer->GetGUID();
        ZynSystemLoudSpeakerArray* array = nullptr;
        switch (systemKind) {
        case 0:
            array = new ZynFlownLoudSpeakerArray(std::move(anchor),
                std::make_unique<ZynLineArrayData>(front, 0.0, guid),
                std::vector<ZynLoudSpeakerElement>(records), counts);
            break;
        case 1:
            array = new ZynGroundLoudSpeakerArray(std::move(anchor),
                std::make_unique<ZynLineArrayData>(front, 0.0, guid),
                std::vector<ZynLoudSpeakerElement>(records), counts);
            break;
        case 2:
            array = new ZynPointSourceLoudSpeakerArray(std::move(anchor),
                std::make_unique<ZynPointSourceArrayData>(front, splaySum, guid, referenceText),
                std::vector<ZynLoudSpeakerElement>(records), counts);
            break;
        default:
            array = new ZynNPointSourceLoudSpeakerArray(std::move(anchor),
                std::make_unique<ZynPointSourceArrayData>(front, splaySum, guid, referenceText),
                std::vector<ZynLoudSpeakerElement>(records), counts);
            break;
        }
        array->GetAnchor()->SetAnchorPoint(anchorPoint);
        if (shape.horizontal) {
            array->GetAnchor()->SetReferenceIndex(referenceIndex);
            array->GetAnchor()->SetCurrentDraw100(0.0);
            array->GetAnchor()->SetCurrentDraw115(0.0);
            array->GetAnchor()->SetCurrentDraw230(0.0);
        }
        // The record has to be registered before the next step, because the rigging calculation
        // looks for the system in the project.
        switch (systemKind) {
        case 0:
            project->InsertFlownArray(array);
            break;
        case 1:
            project->InsertGroundArray(array);
            break;
        case 2:
            project->InsertPointSourceArray(array);
            break;
        default:
            project->InsertNPointSourceArray(array);
            break;
        }

        double cog[3] = { 0.0, 0.0, 0.0 };
        // Vertical arrays with at least one element are calculated; the horizontal kinds pass
        // zeros to their Add calls.
        if (systemKind <= 1 && n > 0)
            centreOfGravity(*project, placed, cog);
        // A point source turns the sign from the reference element on. Index 0 turns the whole
        // list, while index 2 turns (1, 2, 3) into (1, 2, -3). The lower limit of 0 is needed
        // because an empty bottom-up array has index -1.
        if (systemKind == 2) {
            for (int k = std::max(referenceIndex, 0); k < splays.size(); ++k)
                splays[k] = -splays[k];
        } else if (systemKind == 3 && shape.topDown) {
            for (double& splay : splays)
                splay = -splay;
        }

        const std::string layerText = layerName.trimmed().toStdString();
        bool addToLayer = false;
        bool added = false;
        // The calls look alike, but anchor point, reference index and addToLayer stand at
        // different places in them. Numbers and booleans convert into each other silently, so an
        // argument list copied from one case to another could still compile.
        switch (systemKind) {
        case 0:
            added = project->AddLoudSpeaker(position.data(), rotation, models, splays, layerText, true, name,
                anchorCentreLine, centreLines, cog[0], cog[1], cog[2], allowed, false, anchorPoint, 0, false,
                addToLayer, true, false);
            break;
        case 1:
            added = project->AddGSLoudSpeaker(position.data(), rotation, models, splays, layerText, true,
                name, anchorCentreLine, centreLines, cog[0], cog[1], cog[2], allowed, false, addToLayer,
                anchorPoint, true, false);
            break;
        case 2:
            added = project->AddPSLoudSpeaker(position.data(), rotation, models, splays, layerText, true,
                name, anchorCentreLine, centreLines, 0.0, 0.0, 0.0, allowed, referenceIndex, false,
                addToLayer, anchorPoint, true, false);
            break;
        default:
            added = project->AddNPSLoudSpeaker(position.data(), rotation, models, splays, layerText, true,
                name, anchorCentreLine, centreLines, 0.0, 0.0, 0.0, allowed, referenceIndex, false,
                addToLayer, anchorPoint, true, false);
            break;
        }
        finishSystem(*project, array, added, systemKind, false, layer, name);
    }
    End("ReadVirtualLoudspeakerArrayData");
}

namespace {

// Output link and centre line for the loudspeakers facing one way. Without a matching settings
// entry the texts stay empty and the flag false.
struct FacingGroup
{
    QString processor;
    QString output;
    bool centreLine = false;
};

// Gives the frame that becomes the first element of a gradient array. The whole product name must
// match, and any other product gives a null string.
QString riggingFrame(const QString& product)
{
    if (product == QLatin1String("310-SUBRA"))
        return QStringLiteral("HARL-PELTO (TOVA-310-310 forward)");
    if (product == QLatin1String("420-SUBRA"))
        return QStringLiteral("HARL-TAMSIN-420 (420 forward)");
    if (product == QLatin1String("530-SUBRA"))
        return QStringLiteral("VRAK-530");
    return QString();
}

} // namespace

// Rebuilds the arrays of type GRADIENT and skips the others. An array consists of one frame
// followed by its loudspeakers; the front settings go into the element records, the rear settings
// into the array record itself. Name, product, quantity and layer are checked before anything is
// registered.
void ZynTarvekXTParser::ReadCardioidArrayData(QDomElement section, ZynProject* project)
{
    Begin("ReadCardioidArrayData");
    const QDomNodeList nodes = section.childNodes();
    if (!nodes.isEmpty())
        ZynLog(
            ZYN_LOG_DEBUG, QStringLiteral("Number of Loudspeakers fetched") + QString::number(nodes.size()));
    for (int i = 0; project && i < nodes.size(); ++i) {
        const QDomNode item = nodes.at(i);
        if (Field(item, QStringLiteral("cardioidArrayType")) != QLatin1String("GRADIENT"))
            continue;
        const QString quantityText = Field(item, QStringLiteral("quantity"));
        // Malformed or overflowing text reads as 0, which leaves an array with nothing but its
        // frame element.
        const int quantity = quantityText.toInt();
        QString product = Field(item, QStringLiteral("product"));
        product.replace(kDegree, QStringLiteral(" deg"));

        const QDomElement anchorItem = item.firstChildElement(QStringLiteral("loudspeakerArrayAnchor"));
        const QString name = Field(anchorItem, QStringLiteral("loudspeakerArrayName"));
        const auto position = PlanePoint(
            *project, RealField(anchorItem, QStringLiteral("x")), RealField(anchorItem, QStringLiteral("y")));
        const bool anchorCentreLine = BoolField(anchorItem, QStringLiteral("centerLine"));
        const double angle = RealField(anchorItem, QStringLiteral("angle"));
        const bool front = Field(anchorItem, QStringLiteral("referencePoint")) == QLatin1String("front");
        // Starts with the values for section view, which plan view then replaces: angle 15 gives
        // (0, -15, 0) or (-90, 0, 15).
        double rotation[3] = { 0.0, -angle, 0.0 };
        if (project->GetImportPlaneFlag()) {
            rotation[0] = -90.0;
            rotation[1] = 0.0;
            rotation[2] = angle;
        }
        QString layerName = Field(anchorItem, QStringLiteral("layerName")).trimmed();
        ZynLayer* layer = ItemLayer(*project, layerName);

        FacingGroup frontGroup, rearGroup;
        // If a facing occurs twice, the last entry counts; entries with another facing are
        // ignored, though their output link has been checked by then.
        for (const QDomElement& settings : Repeated(item, QStringLiteral("cardioidArraySettings"))) {
            FacingGroup group;
            group.centreLine = BoolField(settings, QStringLiteral("centerLine"));
            linkProcessor(*project, IntField(settings, QStringLiteral("processorAddressIndex")),
                IntField(settings, QStringLiteral("processorChannelIndex")), group.processor, group.output,
                missingOutputs);
            const QString facing = Field(settings, QStringLiteral("facingOrientation"));
            if (facing == QLatin1String("front"))
                frontGroup = group;
            else if (facing == QLatin1String("rear"))
                rearGroup = group;
        }
        const QString frame = riggingFrame(product);

        if (systemNameTaken(*project, name))
            continue;
        // The product is looked up as written, apart from the degree signs; the legacy name table
        // is not used for gradient arrays.
        if (!hasModel(product)) {
            warnUnsupported(product);
            continue;
        }
        // The quantity drives the element list: a hostile one would list
        // elements without end.
        if (quantity > ZynGradientLoudSpeakerArray::MaxQuantity) {
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("Gradient array '%1': quantity %2 is more than %3; not loaded")
                    .arg(name, quantityText)
                    .arg(ZynGradientLoudSpeakerArray::MaxQuantity));
            ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
                QStringLiteral("The gradient array '%1' cannot be loaded: its quantity %2 is more than %3.")
                    .arg(name, quantityText)
                    .arg(ZynGradientLoudSpeakerArray::MaxQuantity),
                QString(), -1);
            continue;
        }

        std::vector<ZynLoudSpeakerElement> records;
        QStringList models;
        QList<double> splays;
        QList<bool> centreLines;
        QMap<QString, int> counts;
        // The loop includes the upper bound because position 0 is the frame: quantity 3 gives four
        // elements. A negative quantity gives none at all, which is why the centre of gravity is
        // guarded by a test for an empty list.
        for (int e = 0; e <= quantity; ++e) {
            if (e == 0)
                records.emplace_back(frame, 0.0, false, QString(), QString());
            else
                records.emplace_back(
                    product, 0.0, frontGroup.centreLine, frontGroup.processor, frontGroup.output);
            models.append(records.back().GetModel());
            splays.append(0.0);
            // Loudspeakers alternate between the groups here, front at odd positions and rear at
            // even ones, so quantity 3 gives front, rear, front after the frame. The element
            // records themselves carry the front group's values throughout.
            centreLines.append(e == 0 ? false : e % 2 == 1 ? frontGroup.centreLine : rearGroup.centreLine);
            counts[records.back().GetModel()] += 1;
        }
        if (!layer)
            continue;

        const int anchorPoint = front ? 0 : 14;
        auto* array = new ZynGradientLoudSpeakerArray(
            std::make_unique<ZynSystemLoudSpeakerAnchor>(name,
                QStringLiteral("Gradient Flown Subwoofer Array"), position[0], position[1], position[2],
                rotation[1], rotation[2], rotation[0], anchorCentreLine, true, 0, 0),
            std::make_unique<ZynGradientArrayData>(front, false, layer->GetGUID()), std::move(records),
            counts);
        array->GetAnchor()->SetAnchorPoint(anchorPoint);
        project->InsertGradientArray(array);
        // The rear details have no place in the element records and are set on the array. This
        // happens before the rigging calculation and the Add call, so both run with the record
        // complete.
        array->SetQuantity(QStringLiteral("Quantity ") + quantityText);
        array->SetRearCenterLine(rearGroup.centreLine);
        array->SetRearOutputChannel(rearGroup.output);
        array->SetRearProcessorName(rearGroup.processor);

        double cog[3] = { 0.0, 0.0, 0.0 };
        if (!models.isEmpty())
            centreOfGravity(*project, *array->GetAnchor(), cog);
        bool addToLayer = false;
        // The 5 is the system kind and must be the same as the one given to finishSystem, which
        // uses it to take back a refused array.
        const bool added = project->AddGradientLoudSpeaker(position.data(), rotation, models, splays,
            layerName.toStdString(), true, name, anchorCentreLine, centreLines, cog[0], cog[1], cog[2], {},
            false, anchorPoint, 5, false, addToLayer, true, false);
        finishSystem(*project, array, added, 5, false, layer, name);
    }
    End("ReadCardioidArrayData");
}
