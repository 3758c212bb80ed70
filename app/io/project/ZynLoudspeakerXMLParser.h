// Frame of "loudspeaker.xml": the document, the per-read state, the steps that
// every system kind shares (name, position, layer, elements, processor
// assignments, development-only check, current draws, the finishing step) and
// the writer's choice of systems and position rule. Each system kind plugs in
// its own reader and writer through SetKindHandler; a node or system whose
// kind has no handler is passed over.
#pragma once

#include "io/project/ZynProjectLoadData.h"
#include "io/project/ZynProjectPartHandlers.h"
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
        bool processorWarningShown = false;
        bool missingModel = false;
        bool missingMesh = false;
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
    const ZynReplacementNameCallback& GetReplacementCallback() const { return m_replacement; }

    void ReadXMLData(ZynProject& project, const QString& path, const ZynProjectLoadData& load);
    // False when the file cannot be opened or any write fails.
    bool WriteXMLData(ZynProject& project, const QString& path);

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

    // R1: "Name" through FixAccessoryNames.
    static QString ReadSystemName(const QDomElement& system);
    // R2: X, Y, Z times the read's distance factor.
    static void ReadPosition(const ReadState& state, const QDomElement& system, double position[3]);

    struct LayerLookup
    {
        ZynLayer* layer = nullptr;
        QString guid;
    };
    // R3: the layer named by "LayerName" (the load data's layer when empty).
    static LayerLookup LookUpLayer(const ReadState& state, const QDomElement& system);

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
        // The kind's own check or replacement of a model, after the name fix.
        std::function<void(QString& model)> checkModel;
    };
    struct ElementsRead
    {
        std::vector<ZynLoudSpeakerElement> elements;
        QMap<QString, int> modelCounts;
        QList<bool> centreLines;
        QList<double> splayAngles;
        QStringList models;
        QList<QList<double>> angleOptions;
    };
    // R4: every element child in document order while it has child nodes.
    static ElementsRead ReadElements(ReadState& state, const QDomElement& system, const ElementRules& rules);

    // R6: an anchor with the solo flag on, factor of safety and pick-up point 0.
    static std::unique_ptr<ZynSystemLoudSpeakerAnchor> MakeAnchor(const QString& name,
        const QString& typeText, const double position[3], double tilt, double toe, double roll,
        bool centreLine);
    // R7: "ecTotal_100", "ecTotal_115", "ecTotal_230".
    static void ReadCurrentDraws(const QDomElement& system, ZynSystemLoudSpeakerAnchor& anchor);
    // R9: anchor point, texts, grouping and layer of the object the add made;
    // nothing when the project has no object of that name.
    static void FinishSystem(ReadState& state, const QString& name, int anchorPoint,
        std::optional<int> referenceIndex, const QString& sectionPlane, const QString& notes,
        const SystemNode& node, const LayerLookup& layer);

    // --- writer pieces --------------------------------------------------------
    static void WriteReal(QXmlStreamWriter& xml, const QString& key, double value);
    // World position of the point one cabinet depth along the system's x from
    // its reference position, minus the anchor position; zero for a front
    // reference, without elements, or without physical data of the first model.
    static void RearOffset(
        ZynSystemObject& system, const ZynSystemLoudSpeakerArray& array, bool front, double offset[3]);
    // "X", "Y", "Z": (anchor + offset) x factor.
    static void WritePosition(QXmlStreamWriter& xml, const ZynSystemLoudSpeakerAnchor& anchor,
        const double offset[3], double factor);
    // One child per element: Name, ProcessorName, CenterLine, SplayAngle, OutputChannelName.
    static void WriteElements(
        QXmlStreamWriter& xml, const QString& childName, const std::vector<ZynLoudSpeakerElement>& elements);

private:
    ZynReplacementNameCallback m_replacement;
    QMap<int, KindHandler> m_kinds;
};
