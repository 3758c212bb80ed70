// The Insert Processor window: the user picks a processor type and a name,
// and the window reports the pair. It proposes "<type> <n>" from the active
// project's processor counter; the main window checks the name and adds it.
#pragma once

#include "panels/ZynWindowBehaviour.h"

#include <QMainWindow>
#include <QString>

class Ui_ZynProcessorInsert;

class ZynProcessorInsert : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynProcessorInsert(QWidget* parent = nullptr);
    ~ZynProcessorInsert() override;

    // After an insertion: advances the counter (1 becomes 2) and proposes
    // "<current type> <n>"; at 2 the type list goes back to the default type.
    void AdvanceProposedName();

    // The form; tests and the main window reach the controls through it.
    Ui_ZynProcessorInsert* ui;

signals:
    void insertSignalProcessor(QString type, QString name);
    void procInsertedFromInsertMicMenu(bool predict);

public slots:
    void onCloseBtnClicked();

private slots:
    void on_insertButton_clicked();
    void on_typeList_currentIndexChanged(const QString& type);
    void on_typeList_highlighted(const QString& type);
    void on_cancelButton_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ProposeName(int counter);

    ZynWindowDragger m_dragger;
    int defaultTypeIndex = 6;
    bool closing = false;
};
