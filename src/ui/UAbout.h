#pragma once

#include <QDialog>

/// The About window.
class TfrmInfo : public QDialog {
    Q_OBJECT

public:
    explicit TfrmInfo(QWidget* parent = nullptr);
};
