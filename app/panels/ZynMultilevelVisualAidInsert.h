// Dialog in which the user enters the levels of a multilevel visual aid
// (distance, elevation, width about a reference point), the reference point,
// the azimuth, a name and a layer, and the builder of such an aid: one open
// free-draw line when every width is zero, otherwise one strip per pair of
// levels, grouped under the name when there are three levels or more.
#pragma once

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Ui_ZynMultilevelVisualAidInsert;
struct ZynObjectPropertiesRecord;
class ZynPointTableWindow;
class ZynProject;

class ZynMultilevelVisualAidInsert : public QDialog
{
    Q_OBJECT
public:
    using FaceStateRecords = std::vector<std::unique_ptr<ZynObjectPropertiesRecord>>;

    explicit ZynMultilevelVisualAidInsert(QWidget* parent = nullptr);
    ~ZynMultilevelVisualAidInsert() override;

    // Levels (0, 0, 0) and (10 m, 0, 0), the next default name and the
    // insertable layers; the reference point and azimuth keep their values.
    void Reset();
    void ResetForInsert() { Reset(); }
    void UpdateUnitLabels();
    // Inserts a level row (distance and width in the display unit,
    // elevation in degrees); at the end for -1.
    void AddPointRow(const double level[3], int row = -1);
    void UpdateTabOrder();
    // Distance (m), elevation (degrees), width (m) per row; empty, after a
    // warning, when two rows are equal.
    QList<double> ReadLevels();

    // Builds the aid in the active project from a level definition (metres
    // and degrees), turned by `azimuth` about the vertical through the
    // reference point (metres). Face states are restored on the finished aid
    // when given; a placement (metres) moves it there when given. One Add
    // record covers everything created.
    void CreateVisualAid(const QList<double>& definition, const QString& name, const QString& layerName,
        double azimuth, double rotationX, const double reference[3], const FaceStateRecords& faceStates,
        const double placement[3], bool hasPlacement);

    // Level point, left and right edge of level k (metres).
    static void LevelPoints(const QList<double>& definition, const double reference[3], int k,
        double point[3], double left[3], double right[3]);
    // The level points when every width is exactly zero, else empty.
    static std::vector<double> ComputeLevelPoints(const QList<double>& definition, const double reference[3]);
    // Outline of the strip between levels k and k + 1 (x, y, z triples)
    // without repeated points; `closed` is false when fewer than three
    // distinct points remain, and the outline is empty below two.
    static std::vector<double> BuildStripOutline(
        const QList<double>& definition, const double reference[3], int k, bool& closed);
    // The first strip that collapses to a single point, else -1.
    static int DegenerateStrip(const QList<double>& definition, const double reference[3]);
    // The names the aid takes: its own, then its strips' when they are grouped.
    static QStringList ObjectNames(
        const QList<double>& definition, const double reference[3], const QString& name);

    int RowCount() const;
    int CurrentRow() const;

signals:
    // With true, the points (display unit) of a free draw just built for the
    // aid; with false, the level definition of the finished aid.
    void geometryAdded(const std::vector<double>& values, bool points);
    // The picked strips are to be grouped under the name (connect directly:
    // the group must exist when the emission returns).
    void groupObject(QString name);
    void GeometryNameChanged(QString newName, QString oldName);
    void deleteObject();

public slots:
    void onCloseBtnClicked();

private slots:
    void on_insertElementGeometry_clicked();
    void on_deleteElementGeometry_clicked();
    void on_insertButton_clicked();
    void on_insertGeometryTable_clicked(const QModelIndex& index);
    void on_layerList_highlighted(const QString& text);
    void on_cancelButton_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // One open free draw through the points (metres); true when it exists.
    bool CreatePolylineAid(
        ZynProject* project, const QString& name, const QString& layer, const std::vector<double>& points);
    // The strips between consecutive levels; `created` names those made.
    bool CreateStripAid(ZynProject* project, const QList<double>& definition, const QString& name,
        const QString& layer, const double reference[3], QStringList& created);
    // False, after the duplicate-points warning, when a strip collapses to a point.
    static bool CheckLevels(const QList<double>& definition, const double reference[3]);
    // False, after the existing-name warning, when any name the aid takes is used.
    static bool NamesFree(
        ZynProject* project, const QList<double>& definition, const double reference[3], const QString& name);
    // Emits geometryAdded(true) with metre points converted to the display unit.
    void EmitPoints(const std::vector<double>& metres);

    Ui_ZynMultilevelVisualAidInsert* ui = nullptr;
    std::unique_ptr<ZynPointTableWindow> m_points;
};
