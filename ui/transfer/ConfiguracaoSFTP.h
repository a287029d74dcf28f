#pragma once

#include <QString>

class QWidget;

namespace qrx {

// The settings dialog of section "SFTP" of the settings file.
class ConfiguracaoSFTP {
public:
    void setFicheiroConfiguracao(const QString &ficheiro) { m_ficheiro = ficheiro; }
    QString ficheiroConfiguracao() const { return m_ficheiro; }

    // Shows the modal dialog; true when the user saved.
    bool MostraDialogo(QWidget *parent);

private:
    QString m_ficheiro;
};

} // namespace qrx
