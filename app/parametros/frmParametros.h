#pragma once

#include <QWidget>

namespace qrx {

// "Configuração": the MDI child in which an administrator chooses the export type and edits
// the settings of the settings file.
class frmParametros : public QWidget {
    Q_OBJECT
public:
    explicit frmParametros(QWidget *parent = nullptr);
};

} // namespace qrx
