#pragma once

#include <qrxCoreAjuda/qrxcoreajuda_export.h>

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QTextEdit;
class QToolBar;

namespace qrx {

// The help window: shows an RTF file, lets the person format and edit it and save it back,
// optionally behind a password. The toolbar's actions are named after their keys ("Gravar",
// "Bold", "Italico", "UnderLine", "Left", "Centro", "Right", "Fonte", "Cores").
class QRXCOREAJUDA_EXPORT frmAjuda : public QMainWindow {
    Q_OBJECT
public:
    // The choices a person makes in the window's dialogs. Each has a default that shows the
    // platform's dialog; a client or a test may put its own in place.
    using EscolhaFicheiro = std::function<QString(QWidget *pai)>;               // "" = cancelled
    using EscolhaFonte = std::function<std::optional<QFont>(const QFont &actual, QWidget *pai)>;
    using EscolhaCor = std::function<std::optional<QColor>(const QColor &actual, QWidget *pai)>;
    using PedidoPassword = std::function<bool(const QString &esperada, QWidget *pai)>;
    using Aviso = std::function<void(const QString &texto, const QString &titulo)>;

    // Never narrower or lower than 5000 twips.
    static constexpr int TamanhoMinimo = 334;

    explicit frmAjuda(QWidget *parent = nullptr);
    ~frmAjuda() override;

    bool NecessitaPassword() const { return m_necessitaPassword; }
    void setNecessitaPassword(bool valor) { m_necessitaPassword = valor; }
    QString password() const { return m_password; }
    void setPassword(const QString &valor) { m_password = valor; }

    // Loads the file when it exists; otherwise the window stays empty and no path is kept.
    void AbrirFicheiro(const QString &NomeFicheiro);
    // Writes the text as RTF (behind the password when one is needed). With an empty path the
    // person is asked where to save. True when the file was written.
    bool SalvarFicheiro(const QString &NomeFicheiro);

    // The path of the file shown; empty until one was loaded or saved.
    QString Ficheiro() const { return m_ficheiro; }
    QTextEdit *Texto() const { return m_texto; }
    QLabel *PainelFicheiro() const { return m_painelFicheiro; }
    QAction *accao(const QString &chave) const;

    void setEscolhaFicheiro(EscolhaFicheiro escolha);
    void setEscolhaFonte(EscolhaFonte escolha);
    void setEscolhaCor(EscolhaCor escolha);
    void setPedidoPassword(PedidoPassword pedido);
    void setAviso(Aviso aviso);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void criaBarra();
    void premido(const QString &chave);
    void alternaAtributo(const QString &chave);
    void escolheFonte();
    void escolheCor();
    void avisa(const QString &texto, const QString &titulo);

    bool m_necessitaPassword = false;
    QString m_password;
    QString m_ficheiro;
    bool m_colocada = false;
    QToolBar *m_barra;
    QTextEdit *m_texto;
    QLabel *m_painelFicheiro;
    EscolhaFicheiro m_escolhaFicheiro;
    EscolhaFonte m_escolhaFonte;
    EscolhaCor m_escolhaCor;
    PedidoPassword m_pedidoPassword;
    Aviso m_aviso;
};

} // namespace qrx
