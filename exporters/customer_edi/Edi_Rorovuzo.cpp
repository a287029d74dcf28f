#include "Edi_Rorovuzo.h"

#include "CDataAccess.h"
#include "CamposEDI.h"
#include "FicheiroParceiro.h"
#include "Interaccao.h"
#include "Mensagem.h"
#include "QrxError.h"
#include "Recordset.h"
#include "RegistosRorovuzo.h"
#include "VarianteRorovuzo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace qrx {

Edi_Rorovuzo::Edi_Rorovuzo(const VarianteRorovuzo &variante, Interaccao &interaccao)
    : m_variante(variante), m_interaccao(interaccao)
{
}

Edi_RorovuzoVaziveru::Edi_RorovuzoVaziveru(Interaccao &interaccao)
    : Edi_Rorovuzo(varianteVaziveru(), interaccao)
{
}

Edi_RorovuzoLoja::Edi_RorovuzoLoja(Interaccao &interaccao) : Edi_Rorovuzo(varianteLoja(), interaccao)
{
}

QString Edi_Rorovuzo::caminhoFicheiro() const
{
    return QDir(Ficheiros_Destino).filePath(FicheiroSaida());
}

void Edi_Rorovuzo::LimpaFicheiro()
{
    const QString caminho = caminhoFicheiro();
    m_substituiFicheiro = QFile::exists(caminho) && !QFile::remove(caminho);
}

void Edi_Rorovuzo::mostraErro(const QString &textoErro, const QString &funcao) const
{
    m_interaccao.mensagem(textoErro + u"\r\nNa função " + funcao + u" do Módulo de classe "
                              + m_variante.nomeClasse,
                          Interaccao::Icone::Nenhum, tituloPrograma(), Interaccao::Botoes::Ok);
}

bool Edi_Rorovuzo::AbreFicheiroDestino(FicheiroParceiro &ficheiro)
{
    if (ficheiro.abre())
        return true;
    m_interaccao.mensagem(QLatin1String("Erro:") + QString::number(erros::FicheiroInacessivel)
                              + QLatin1String("\r\n") + ficheiro.errorString(),
                          Interaccao::Icone::Critico, QStringLiteral("Abertura do ficheiro destino"),
                          Interaccao::Botoes::Ok);
    return false;
}

const QString &Edi_Rorovuzo::consulta()
{
    const Dialecto &dialecto = LigacaoDados->dialecto();
    if (m_dialectoConsulta != &dialecto) {
        m_consulta = SelectDocumento(m_variante, dialecto);
        m_dialectoConsulta = &dialecto;
    }
    return m_consulta;
}

bool Edi_Rorovuzo::Gera_Ficheiro()
{
    const QString funcao = QStringLiteral("Gera_Ficheiro");
    Instrucao instrucao{QString()};
    try {
        if (!LigacaoDados)
            throw QrxError(erros::FalhaGeral, m_variante.nomeClasse,
                           QStringLiteral("Sem ligação à base de dados."));
        instrucao = Instrucao(consulta(),
                              {Tipodoc,
                               inteiroChave(NumeroDocumento, m_variante.nomeClasse,
                                            QStringLiteral("Número de documento")),
                               inteiroChave(Serie, m_variante.nomeClasse, QStringLiteral("Série")),
                               inteiroChave(Ano, m_variante.nomeClasse, QStringLiteral("Ano"))});
    } catch (const QrxError &erro) {
        mostraErro(erro.textoCompleto(), funcao);
        return false;
    }

    // Database failures belong to the caller, who names the document.
    Recordset linhas;
    LigacaoDados->GetConnectedRecordset(instrucao, linhas, LT_Optimistic, QO_UseDefault);

    QStringList registos;
    bool cabecalhoFalhou = false;
    try {
        for (linhas.moveFirst(); !linhas.eof(); linhas.moveNext()) {
            QCoreApplication::processEvents();
            if (registos.isEmpty()) {
                try {
                    registos.append(ProcessaHeader(linhas));
                } catch (const QrxError &erro) {
                    mostraErro(erro.textoCompleto(), QStringLiteral("ProcessaHeader"));
                    cabecalhoFalhou = true;
                    break;
                }
            }
            try {
                registos.append(ProcessaDetalhe(linhas, m_variante, m_interaccao));
            } catch (const QrxError &erro) {
                mostraErro(erro.textoCompleto(), QStringLiteral("ProcessaDetalhe"));
            }
        }
    } catch (const QrxError &erro) {
        mostraErro(erro.textoCompleto(), funcao);
        return false;
    }
    linhas.close();
    // Without its header a document's details would be read as the previous document's.
    if (cabecalhoFalhou)
        return false;
    if (registos.isEmpty())
        return true;

    FicheiroParceiro ficheiro(caminhoFicheiro(), m_substituiFicheiro
                                                     ? FicheiroParceiro::Modo::Substituir
                                                     : FicheiroParceiro::Modo::Acrescentar);
    if (!AbreFicheiroDestino(ficheiro))
        return false;
    for (const QString &registo : std::as_const(registos))
        ficheiro.escreveLinha(registo);
    if (!ficheiro.confirma()) {
        mostraErro(QrxError(erros::FicheiroInacessivel, m_variante.nomeClasse, ficheiro.errorString())
                       .textoCompleto(),
                   funcao);
        return false;
    }
    m_substituiFicheiro = false;
    return true;
}

} // namespace qrx
