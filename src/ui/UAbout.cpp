/*
 * An empty dialog with just a caption; a parent, if given, owns it.
 */
#include "UAbout.h"

TfrmInfo::TfrmInfo(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("INFORMAZIONI..."));
}
