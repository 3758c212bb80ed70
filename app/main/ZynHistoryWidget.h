// The "History" dialog: the active project's undoable actions, newest first,
// with Clear and, outside the public mode, the history size.
#pragma once

#include "panels/models/ZynActionModel.h"

#include <QDialog>

#include <memory>

class Ui_ZynHistoryWidget;

class ZynHistoryWidget : public QDialog
{
    Q_OBJECT
public:
    explicit ZynHistoryWidget(QWidget* parent = nullptr);
    ~ZynHistoryWidget() override;

public slots:
    void clearHistory();
    void loadHistory();
    void setHistorySize(int size);

private:
    ZynActionModel m_model;
    std::unique_ptr<Ui_ZynHistoryWidget> m_ui;
};
