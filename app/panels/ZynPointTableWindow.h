// What the two point-table insert windows (free draw and multilevel visual
// aid) share: the form's name row, row-button header, point table and
// footer, and behind them the row editing, the reset to two default rows,
// hiding on close, the confirm keys and dragging. Each window builds its own
// columns and panels around the shared rows, holds a ZynPointTableWindow
// and forwards its slots and event handlers to it.
#pragma once

#include "common/ZynUnitManager.h"
#include "panels/ZynWindowBehaviour.h"

#include <QString>

#include <functional>

class FocusForwarder;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;
class ZynCustomComboBox;
class ZynProject;

// The widgets of both forms, under the object names both windows use.
struct ZynPointTableForm
{
    QWidget* centralwidget = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* geoName = nullptr;
    ZynCustomComboBox* layerList = nullptr;
    QWidget* widget_5 = nullptr;
    QWidget* widget_6 = nullptr;
    QPushButton* insertElementGeometry = nullptr;
    QPushButton* deleteElementGeometry = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* insertButton = nullptr;

    template <typename T> static T* Child(QWidget* parent, const char* name)
    {
        auto* widget = new T(parent);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
    // A centred column title with its style-sheet name.
    static QLabel* HeaderLabel(QWidget* parent, const char* name, const char* accessible);

    // The name row under centralwidget: the title, the name field and the layer list.
    void AddNameRow(QVBoxLayout* page);
    // The row buttons on the left and widget_6, `columnsWidth` wide, on the
    // right; widget_6 is left empty for the window's column titles.
    void AddHeaderRow(QVBoxLayout* page, int columnsWidth);
    // The point table, 472 pixels wide, taking the height left.
    void AddTable(QVBoxLayout* page, QTableWidget* table);
    // Cancel and Insert on the right; `option`, when given, on the left.
    void AddFooter(QVBoxLayout* page, QWidget* option = nullptr);
};

class ZynPointTableWindow
{
public:
    // `units` are the unit types of the three number columns; `tabOrder`
    // puts the fields of the table's rows into the window's tab chain. The
    // form is set up; the combo box delegate, the window flags, the table and
    // the focus forwarders wrapping Tab between name and table are made here.
    ZynPointTableWindow(QWidget* window, const ZynPointTableForm& form, QTableWidget* table,
        const ZynUnitType units[3], std::function<void()> tabOrder);

    ZynPointTableWindow(const ZynPointTableWindow&) = delete;
    ZynPointTableWindow& operator=(const ZynPointTableWindow&) = delete;

    FocusForwarder* NameForwarder() const { return m_nameForwarder; }
    FocusForwarder* TableForwarder() const { return m_tableForwarder; }

    // Empties the layer list and the table and adds the rows (0, 0, 0) and
    // the second default point, the second current. Returns the active project.
    ZynProject* ResetRows();
    // The default name and the project's insertable layers.
    void ShowDefaults(ZynProject* project, const QString& name);
    // Inserts a row of values in the display unit; at the end for -1.
    void AddPointRow(const double values[3], int row);
    void InsertRowAfterCurrent();
    void DeleteCurrentRow();
    void SelectRow(int row);
    // A press that opened a pop-up list must not leave a drag under way.
    void ForgetDrag() { m_dragger = ZynWindowDragger(); }

    // Hides the window and forgets its rows.
    void CloseAndClear();
    // The window's close handler: hides, and forgets the rows unless
    // CloseAndClear is closing it.
    void CloseEvent(QCloseEvent* event);
    // A confirm key while a project is active.
    bool IsConfirmKey(const QKeyEvent* event) const;
    void MousePress(const QMouseEvent* event) { m_dragger.MousePress(event); }
    void MouseMove(const QMouseEvent* event) const { m_dragger.MouseMove(m_window, event); }
    void MouseRelease(const QMouseEvent* event) { m_dragger.MouseRelease(event); }

    int RowCount() const { return m_rowCount; }
    int CurrentRow() const { return m_currentRow; }

private:
    QWidget* const m_window;
    const ZynPointTableForm& m_form;
    QTableWidget* const m_table;
    const ZynUnitType* const m_units;
    const std::function<void()> m_tabOrder;
    int m_rowCount = 1;
    int m_currentRow = -1;
    bool m_closing = false;
    ZynWindowDragger m_dragger;
    FocusForwarder* m_nameForwarder = nullptr;
    FocusForwarder* m_tableForwarder = nullptr;
};
