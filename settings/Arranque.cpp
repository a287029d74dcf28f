/*
 * Start-up helpers for the desktop program. They choose the settings file, recognise when the
 * executable sits in the installed-programs folder, open the single connection from the settings,
 * and build the status-panel text, the company name and the window caption. LigaBaseDados is the
 * only helper that opens anything. When settings are missing it lets a caller-supplied function
 * complete them first, then turns any gap that remains into a QrxError naming the file and
 * section. NomeEmpresa reads the first row of the EMPRESA table, with the table name taken through
 * the connection's SQL dialect.
 */
#include "Arranque.h"

#include "CDataAccess.h"
#include "ConstrutorLigacao.h"
#include "Dialecto.h"
#include "QrxError.h"
#include "Recordset.h"
#include "SistemaFicheiros.h"

#include <QDir>
#include <QFileInfo>

namespace qrx {

// Precedence: the command-line text as given; then the Quorex folder under the data folder, if it
// exists; then the program folder. With an empty command line and an existing "/data/Quorex/", the
// result is "/data/Quorex/" followed by NomeFicheiroConfiguracao.
QString CaminhoConfiguracao(const QString &textoLinhaComandos, const QString &pastaDadosAplicacao,
                            const QString &pastaPrograma, const SistemaFicheiros &sistemaFicheiros)
{
    if (!textoLinhaComandos.isEmpty())
        return textoLinhaComandos;
    const QString pastaQuorex = pastaDadosAplicacao + u"/Quorex/";
    if (sistemaFicheiros.PastaExiste(pastaQuorex))
        return pastaQuorex + NomeFicheiroConfiguracao;
    return QDir(pastaPrograma).filePath(NomeFicheiroConfiguracao);
}

QString PastaConfiguracaoPrograma(const QString &pastaExecutavel,
                                  const QString &pastaProgramasInstalados,
                                  const QString &pastaConfiguracaoInstalacao)
{
    // Canonical paths: /usr/bin reached through /bin, a symbolic link or a trailing separator
    // is still the installed folder. A folder that does not exist matches nothing.
    const QString executavel = QFileInfo(pastaExecutavel).canonicalFilePath();
    // A folder that does not exist has an empty canonical path; without this check, a missing
    // executable folder would equal a missing installed folder.
    if (!executavel.isEmpty()
        && executavel == QFileInfo(pastaProgramasInstalados).canonicalFilePath())
        return pastaConfiguracaoInstalacao;
    return pastaExecutavel;
}

BaseDadosLigada LigaBaseDados(ConfiguracaoLigacao &configuracao,
                              const std::function<bool(ConfiguracaoLigacao &)> &pedirDados,
                              Interaccao *interaccao)
{
    QStringList emFalta = configuracao.valoresEmFalta();
    if (!emFalta.isEmpty()) {
        // With no pedirDados, confirmado is false, so missing settings always end in an error
        // below.
        const bool confirmado = pedirDados && pedirDados(configuracao);
        // The settings are loaded again after the prompt, and the check below runs on what was
        // loaded.
        configuracao.carrega();
        emFalta = configuracao.valoresEmFalta();
        // A cancelled prompt fails even if nothing is missing any more.
        if (!emFalta.isEmpty() || !confirmado) {
            // A file named but not there is no missing setting: say which file was looked for.
            if (emFalta == QStringList{QStringLiteral("BaseDados")}
                && configuracao.motor() == MotorBaseDados::SQLite
                && !configuracao.baseDados().isEmpty())
                throw QrxError(erros::FicheiroNaoEncontrado, QStringLiteral("LigaBaseDados"),
                               (QFileInfo::exists(configuracao.caminhoSQLite())
                                    ? u"A base de dados não é um ficheiro: \""
                                    : u"A base de dados não existe: \"")
                                   + configuracao.caminhoSQLite() + u"\" (ficheiro de configuração "
                                   + configuracao.ficheiroConfiguracao() + u", secção "
                                   + ConfiguracaoLigacao::seccao + u", chave BaseDados).");
            // {"Servidor", "BaseDados"} gives " (Servidor, BaseDados)"; when nothing is missing,
            // only the cancellation is reported and no key list is added.
            const QString chaves = emFalta.isEmpty() ? QString() : u" (" + emFalta.join(u", ") + u')';
            throw QrxError(erros::ArgumentoInvalido, QStringLiteral("LigaBaseDados"),
                           u"A ligação à base de dados não está configurada no ficheiro "
                               + configuracao.ficheiroConfiguracao() + u", secção "
                               + ConfiguracaoLigacao::seccao + chaves + u'.');
        }
    }

    // The connection text and the server name come from the same builder, so the panel names the
    // server that was actually opened.
    const ConstrutorLigacao construtor = ConstrutorLigacao::deConfiguracao(configuracao);
    BaseDadosLigada ligada;
    ligada.bd = std::make_unique<CDataAccess>();
    ligada.bd->setInteraccao(interaccao);
    // If opening throws, ligada is destroyed on unwinding and its CDataAccess with it.
    ligada.bd->OpenConnection(construtor.TextoLigacao());
    ligada.servidor = construtor.Servidor();
    return ligada;
}

QString TextoPainelServidor(const QString &servidor)
{
    return u"Servidor SQL: " + servidor + u"     ";
}

QString NomeEmpresa(CDataAccess &bd)
{
    Recordset registos;
    const QString instrucao = u"SELECT NOME FROM " + bd.dialecto().tabela(QStringLiteral("EMPRESA"));
    // Only the first row's first column is used; an empty table gives "".
    bd.GetConnectedRecordset(instrucao, registos, LT_Optimistic);
    QString nome;
    if (registos.recordCount() > 0) {
        registos.moveFirst();
        nome = registos.value(0).toString();
    }
    registos.close();
    return nome;
}

QString TituloJanelaPrincipal(const QString &nomeEmpresa)
{
    // An empty name gives "qrx EDI " with a trailing blank; "Norte" gives "qrx EDI [Norte]".
    if (nomeEmpresa.isEmpty())
        return QStringLiteral("qrx EDI ");
    return u"qrx EDI [" + nomeEmpresa + u']';
}

} // namespace qrx
