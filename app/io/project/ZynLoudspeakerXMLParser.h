// Frame of "loudspeaker.xml": the document, the per-read state, the steps that
// every system kind shares (name, position, layer, elements, processor
// assignments, development-only check, current draws, the finishing step) and
// the writer's choice of systems and position rule. Each system kind plugs in
// its own reader and writer through SetKindHandler; a node or system whose
// kind has no handler is passed over.
#pragma once

#include "io/project/ZynProjectLoadData.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "io/project/ZynSystemAddOperations.h"
#include "model/systems/ZynLoudSpeakerElement.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDomElement;
class QXmlStreamWriter;
class ZynLayer;
class ZynObject;
class ZynProductNames;
class ZynProject;
class ZynSystemLoudSpeakerAnchor;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

class ZynLoudspeakerXMLParser
{
public:
    // What lives for one ReadXMLData.
    class ReadState
    {
    public:
        ReadState(ZynProject& project, const ZynProjectLoadData& load);
        ~ReadState();
        ReadState(const ReadState&) = delete;
        ReadState& operator=(const ReadState&) = delete;

        ZynProject& project;
        const ZynProjectLoadData& load;
        // The add operations and rigging calculation the kinds call.
        const ZynSystemAddOperations* add = &ZynSystemAddOperations::Project();
        bool processorWarningShown = false;
        // "processor: output" of every link to an output its processor does
        // not have, once each; those loudspeakers were unpatched.
        QStringList missingOutputs;
        // "name (model)" of every system left out for a model without data.
        QStringList skippedSystems;
        // Models read although their mesh file is missing.
        QStringList modelsWithoutMesh;
        // Systems whose layer the project does not have: placed in the
        // stand-in layer, or left out when the project has no layer to hold them.
        QStringList systemsInStandInLayer;
        QString standInLayerName;
        QStringList systemsWithoutAnyLayer;
        void SkipSystem(const QString& system, const QString& model);
        void NoteMissingMesh(const QString& model);
        // Missing model -> the replacement chosen for it.
        QMap<QString, QString> replacements;
        // Products whose mesh file was missing when the speaker data loaded.
        QStringList missingMeshProducts;
        // The registry's product names, built on first use for this read.
        const QStringList& SystemProductNames();

    private:
        std::unique_ptr<ZynProductNames> m_productNames;
    };

    // The two texts every system node may carry.
    struct SystemNode
    {
        bool grouped = false;
        QString guid;
        // "Name" as ReadSystemName reads it, cut to the project's name bound.
        QString name;
    };
    using KindReader = std::function<void(ZynLoudspeakerXMLParser& parser, ReadState& state,
        const QDomElement& system, const SystemNode& node)>;
    // `array` is null only for the individual kind; the frame skips other
    // kinds without an array.
    using KindWriter = std::function<void(ZynLoudspeakerXMLParser& parser, QXmlStreamWriter& xml,
        ZynProject& project, ZynSystemObject& system, ZynSystemLoudSpeakerArray* array, double factor)>;
    struct KindHandler
    {
        KindReader read;
        KindWriter write;
    };

    explicit ZynLoudspeakerXMLParser(ZynReplacementNameCallback replacement = {});
    ~ZynLoudspeakerXMLParser();

    // systemKind: ZynSystemObject::Kind.
    void SetKindHandler(int systemKind, KindHandler handler);
    // Not owned; null restores the project's own operations.
    void SetAddOperations(const ZynSystemAddOperations* operations);
    const ZynReplacementNameCallback& GetReplacementCallback() const { return m_replacement; }

    void ReadXMLData(ZynProject& project, const QString& path, const ZynProjectLoadData& load);
    // False when the file cannot be opened or any write fails.
    bool WriteXMLData(ZynProject& project, const QString& path);

    // True when a loudspeaker system of any kind already has `name`.
    static bool SystemNameInUse(const ZynProject& project, const QString& name);
    // The objects of every layer and, at any depth, the members of their
    // groups; each once.
    static QList<ZynObject*> WrittenObjects(const ZynProject& project);

    // "FlownLSArray" ... "GradientLSArray" and their element children by
    // system kind; empty for any other kind.
    static QString SystemElementName(int systemKind);
    static QString ElementChildName(int systemKind);

    // --- text forms -----------------------------------------------------------
    static QString RealText(double value);
    static QString TrueFalse(bool value);
    static QString OnOff(bool value);
    static QString OneZero(bool value);
    static QString FrontRear(bool front);
    // Missing keys read as 0, false or empty; flags compare exactly.
    static QString ReadText(const QDomElement& parent, const QString& key);
    static double ReadReal(const QDomElement& parent, const QString& key);
    static int ReadInteger(const QDomElement& parent, const QString& key);
    static bool ReadTrue(const QDomElement& parent, const QString& key);
    static bool ReadOn(const QDomElement& parent, const QString& key);
    static bool ReadFront(const QDomElement& parent, const QString& key);

    // --- reader steps ---------------------------------------------------------
    // Older accessory spellings to the current ones; other names unchanged.
    static void FixAccessoryNames(QString& name);
    // Resets an assignment that the project cannot serve: processor to
    // "Select Processor" when unknown, channel to "Select Channel"; the first
    // reset of a read shows the warning. True when the pair is unchanged.
    static bool CheckProcessorAssignments(ReadState& state, QString& processor, QString& channel);
    // One warning listing links ("processor: output") to outputs their
    // processor lacks; none for an empty list.
    static void WarnMissingOutputs(const QStringList& links);

    // The end of a read: one warning naming every system left out; models
    // read without their mesh are only logged.
    static void ReportLeftOut(const ReadState& state);
    // R1: "Name" through FixAccessoryNames.
    static QString ReadSystemName(const QDomElement& system);
    // R2: X, Y, Z times the read's distance factor.
    static void ReadPosition(const ReadState& state, const QDomElement& system, double position[3]);

    struct LayerLookup
    {
        ZynLayer* layer = nullptr;
        QString guid;
        // The named layer is missing: `layer` is the stand-in.
        bool standIn = false;
    };
    // R3: the layer named by "LayerName" (the load data's layer when empty).
    // A system always belongs to a layer: without that layer the project's
    // current layer (else its first ordinary one) stands in.
    static LayerLookup LookUpLayer(const ReadState& state, const QDomElement& system);
    // A system whose layer could not be found, and the layer that took it
    // in (none: the system is left out); named to the user at the end.
    static void NoteMissingLayer(ReadState& state, const QString& system, const LayerLookup& lookup);

    // True, after the warning, when the first element's model is
    // development-only and the project is not in the development mode.
    static bool RefusesDevelopmentModel(
        ReadState& state, const QDomElement& system, const QString& childName);

    enum class AngleOptions { None, Negated, AsStored };
    struct ElementRules
    {
        QString childName;
        // Splay angles enter the list of splay angles negated.
        bool negateSplay = false;
        AngleOptions angleOptions = AngleOptions::None;
        // Sets the missing-mesh flag for a model whose mesh is missing.
        bool missingMeshCheck = false;
        // The kind's own check or replacement of a model, after the name fix;
        // false abandons the whole system.
        std::function<bool(QString& model)> checkModel;
        // At most this many elements are taken; 0 takes all.
        int maxElements = 0;
    };
    struct ElementsRead
    {
        std::vector<ZynLoudSpeakerElement> elements;
        QMap<QString, int> modelCounts;
        QList<bool> centreLines;
        QList<double> splayAngles;
        QStringList models;
        QList<QList<double>> angleOptions;
        // A kind's model check refused the system.
        bool abandoned = false;
    };
    // R4: every element child in document order while it has child nodes.
    static ElementsRead ReadElements(ReadState& state, const QDomElement& system, const ElementRules& rules);

    // R6: an anchor with the solo flag on, factor of safety and pick-up point 0.
    static std::unique_ptr<ZynSystemLoudSpeakerAnchor> MakeAnchor(const QString& name,
        const QString& typeText, const double position[3], double tilt, double toe, double roll,
        bool centreLine);
    // R7: "ecTotal_100", "ecTotal_115", "ecTotal_230".
    static void ReadCurrentDraws(const QDomElement& system, ZynSystemLoudSpeakerAnchor& anchor);
    // The values every kind reads the same way (R1 to R3 and the R9 texts).
    struct SystemValues
    {
        QString name;
        double position[3] = { 0.0, 0.0, 0.0 };
        double roll = 0.0;
        double tilt = 0.0;
        double toe = 0.0;
        bool centreLine = false;
        bool front = false;
        int anchorPoint = 0;
        QString sectionPlane;
        QString notes;
        LayerLookup layer;
    };
    static SystemValues ReadSystemValues(
        const ReadState& state, const QDomElement& system, const SystemNode& node);
    // R6: an anchor of these values with the kind's type text.
    static std::unique_ptr<ZynSystemLoudSpeakerAnchor> MakeAnchor(
        const SystemValues& values, const QString& typeText);
    // R6: the record goes into the project's map of its kind under its
    // anchor's name; the project owns it from then on.
    static ZynSystemLoudSpeakerArray* RegisterArray(
        ReadState& state, std::unique_ptr<ZynSystemLoudSpeakerArray> array);
    // Rigging values (millimetres) of a registered system: from an anchor
    // like the array's, zero without elements.
    static void RiggingValues(ReadState& state, const ZynSystemLoudSpeakerArray& array, double rigging[3]);

    struct Finish
    {
        std::optional<int> referenceIndex;
        // Runs after the anchor point is set (the point-source kinds build
        // their model there).
        std::function<void(ZynSystemObject& system)> rebuild;
    };
    // What the kind's writer adds to the anchor position for "X", "Y", "Z".
    using WrittenOffset = std::function<void(
        ZynSystemObject& system, const ZynSystemLoudSpeakerArray& array, double offset[3])>;
    // R8 and R9 for a registered record: the add operation of the request,
    // then anchor point, texts, grouping, layer and element positions of the
    // object it made. When no object took the record it leaves the project's
    // map and is freed, with a log line. True when the system was placed.
    // `offset` is the kind writer's: the object is placed so that the writer
    // writes the position the file holds, and a save then open keeps it.
    static bool AddSystem(ReadState& state, ZynSystemLoudSpeakerArray* array,
        ZynSystemAddOperations::Request& request, const SystemValues& values, const SystemNode& node,
        const WrittenOffset& offset, const Finish& finish = {});
    // R9 on the object the add made.
    static void FinishSystem(ZynProject& project, ZynSystemObject& system, const SystemValues& values,
        const SystemNode& node, const WrittenOffset& offset, const Finish& finish);
    // Moves the system (object and anchor) so that its anchor position plus
    // `offset` is the stored position.
    static void PlaceAsStored(
        ZynSystemObject& system, const SystemValues& values, const WrittenOffset& offset);
    // The stored GUID and grouped flag, together, when the GUID is a braced
    // UUID that no object of the project holds yet; otherwise the object
    // keeps its new GUID and is not grouped.
    static void AdoptIdentity(ZynProject& project, ZynObject& object, const SystemNode& node);

    // --- writer pieces --------------------------------------------------------
    static void WriteReal(QXmlStreamWriter& xml, const QString& key, double value);
    // World position of the point one cabinet depth along the system's x from
    // its reference position, minus the anchor position; zero for a front
    // reference, without elements, or without physical data of the first model.
    static void RearOffset(
        ZynSystemObject& system, const ZynSystemLoudSpeakerArray& array, bool front, double offset[3]);
    // T(point) minus the anchor position, T the system's current transform.
    static void WorldOffset(ZynSystemObject& system, const ZynSystemLoudSpeakerAnchor& anchor,
        const double point[3], double offset[3]);
    // "X", "Y", "Z": (anchor + offset) x factor.
    static void WritePosition(QXmlStreamWriter& xml, const ZynSystemLoudSpeakerAnchor& anchor,
        const double offset[3], double factor);
    // One child per element: Name, ProcessorName, CenterLine, SplayAngle, OutputChannelName.
    static void WriteElements(
        QXmlStreamWriter& xml, const QString& childName, const std::vector<ZynLoudSpeakerElement>& elements);
    static void WriteElement(
        QXmlStreamWriter& xml, const QString& childName, const ZynLoudSpeakerElement& element);
    // "RollAngle", "TiltAngle", "ToeAngle".
    static void WriteAngles(QXmlStreamWriter& xml, const ZynSystemLoudSpeakerAnchor& anchor);
    // "LayerName" (of the kind data's layer id), "isGrouped", "gUID".
    static void WriteLayerAndIdentity(
        QXmlStreamWriter& xml, ZynProject& project, const ZynSystemObject& system, const QString& layerId);
    // "ecTotal_100", "ecTotal_115", "ecTotal_230".
    static void WriteCurrentDraws(QXmlStreamWriter& xml, const ZynSystemLoudSpeakerAnchor& anchor);

private:
    ZynReplacementNameCallback m_replacement;
    const ZynSystemAddOperations* m_add = &ZynSystemAddOperations::Project();
    QMap<int, KindHandler> m_kinds;
};
