#pragma once

#include <QString>

class QWidget;

namespace qrx {

class Interaccao;

// The settings dialog of section "FTP" of the settings file.
class ConfiguracaoFTP {
public:
    void setFicheiroConfiguracao(const QString &ficheiro) { m_ficheiro = ficheiro; }
    QString ficheiroConfiguracao() const { return m_ficheiro; }

    // Where the dialog's messages go; without one they are message boxes.
    void setInteraccao(Interaccao *interaccao) { m_interaccao = interaccao; }

    // Shows the modal dialog; true when the user saved.
    bool MostraDialogo(QWidget *parent);

private:
    QString m_ficheiro;
    Interaccao *m_interaccao = nullptr;
};

} // namespace qrx
