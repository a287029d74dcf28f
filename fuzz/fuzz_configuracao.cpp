// The settings file (DocumentoIni, ConfiguracaoFicheiro) on arbitrary bytes.
// Input: the file's bytes, optionally followed by two zero bytes and the values to write, one
// a line, "section<TAB>key<TAB>value" in UTF-8 (a byte 01 stands for a line end, which the
// writer must refuse). Without them a few values are written into the file's own sections:
// a changed value, a new key, a new section, with characters Windows-1252 holds (and, for a
// file of odd length, one it does not).
//   - bytes read and written back untouched are the same bytes;
//   - ConfiguracaoFicheiro::le gives what the document reads;
//   - writing refuses exactly the names and values the file cannot hold, and then leaves the
//     file as it was; otherwise, read again, every written value comes back (trimmed, and in
//     a Windows-1252 file in its composed form) and every other value is unchanged;
//   - writing the same values again changes no byte.
#include "ApoioFuzz.h"

#include "ConfiguracaoFicheiro.h"
#include "DocumentoIni.h"
#include "QrxError.h"
#include "Windows1252.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

using namespace qrx;
using namespace qrx::fuzz;

namespace {

struct Par {
    QString seccao;
    QString chave;
};

bool mesmoNome(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool mesmoPar(const Par &a, const Par &b)
{
    return mesmoNome(a.seccao, b.seccao) && mesmoNome(a.chave, b.chave);
}

// A byte-order mark that opens a line is skipped when the line is read (so a file pasted
// after another keeps its first section), so a name written at the start of a line never
// starts with one.
QString semMarcaInicial(const QString &nome)
{
    QString n = nome.trimmed();
    while (n.startsWith(QChar(0xFEFF)))
        n = n.mid(1).trimmed();
    return n;
}

// Sections and keys the file seems to have, to look up before and after writing: a rough
// reading is enough, the document decides what they hold.
QList<Par> paresDoFicheiro(const QByteArray &ficheiro)
{
    const bool utf8 = ficheiro.startsWith("\xEF\xBB\xBF") || eUtf8Valido(ficheiro);
    QList<Par> pares;
    QString seccao;
    for (const QByteArray &bytesLinha : ficheiro.split('\n')) {
        const QString linha = utf8 ? QString::fromUtf8(bytesLinha) : descodificaWindows1252(bytesLinha);
        const QString limpa = linha.trimmed();
        if (limpa.startsWith(u'[')) {
            seccao = limpa.mid(1).section(u']', 0, 0);
            pares.append({seccao, QStringLiteral("Chave Que Nao Existe")});
        } else if (limpa.contains(u'=')) {
            pares.append({seccao, semMarcaInicial(limpa.section(u'=', 0, 0))});
        }
        if (pares.size() >= 12)
            break;
    }
    return pares;
}

bool temMudancaLinha(const QString &t) { return t.contains(u'\n') || t.contains(u'\r'); }

// What ConfiguracaoFicheiro promises to refuse.
bool podeGravar(const ConfiguracaoFicheiro::Valor &v)
{
    const QString seccao = v.seccao.trimmed();
    const QString chave = v.chave.trimmed();
    return !seccao.isEmpty() && !seccao.contains(u']') && !temMudancaLinha(seccao)
        && !chave.isEmpty() && !chave.contains(u'=') && !temMudancaLinha(chave)
        && !chave.startsWith(u';') && !chave.startsWith(u'#') && !chave.startsWith(u'[')
        && !temMudancaLinha(v.valor);
}

QString campo(const QByteArray &bytes)
{
    QByteArray b = bytes;
    b.replace('\x01', '\n');
    // Names in composed form: a Windows-1252 file stores them so.
    return semMarcaInicial(QString::fromUtf8(b).normalized(QString::NormalizationForm_C));
}

QList<ConfiguracaoFicheiro::Valor> valoresPedidos(const QByteArray &pedido)
{
    QList<ConfiguracaoFicheiro::Valor> valores;
    for (const QByteArray &linha : pedido.split('\n')) {
        const QList<QByteArray> campos = linha.split('\t');
        if (campos.size() != 3)
            continue;
        QByteArray valor = campos[2];
        valor.replace('\x01', '\n');
        valores.append({campo(campos[0]), campo(campos[1]), QString::fromUtf8(valor)});
        if (valores.size() >= 16)
            break;
    }
    return valores;
}

QList<ConfiguracaoFicheiro::Valor> valoresDeOmissao(const QList<Par> &pares, bool so1252)
{
    QList<ConfiguracaoFicheiro::Valor> valores;
    for (const Par &par : pares) {
        if (valores.size() >= 2)
            break;
        ConfiguracaoFicheiro::Valor v{par.seccao, par.chave, QStringLiteral("Açores € 12,5")};
        if (podeGravar(v))
            valores.append(v);
    }
    if (!valores.isEmpty())
        valores.append({valores[0].seccao, QStringLiteral("Chave Nova"),
                        so1252 ? QStringLiteral("Évora") : QStringLiteral("Łódź")});
    valores.append({QStringLiteral("Secção Nova"), QStringLiteral("Directoria"),
                    QStringLiteral("C:\\Saída")});
    return valores;
}

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        falha("ler o ficheiro", caminho);
    return f.readAll();
}

void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        falha("escrever o ficheiro", caminho);
}

QString descreve(const std::optional<QString> &v) { return v ? visivel(*v) : QStringLiteral("nada"); }

const QString &caminhoFicheiro()
{
    static QTemporaryDir pasta;
    static const QString caminho = pasta.filePath(QStringLiteral("fuzz.qrx"));
    if (!pasta.isValid())
        falha("pasta temporária", pasta.errorString());
    return caminho;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    const QByteArray entrada = bytes(dados, tamanho);
    const qsizetype separador = entrada.indexOf(QByteArray("\0\0", 2));
    const QByteArray ficheiro = separador < 0 ? entrada : entrada.left(separador);

    const DocumentoIni documento = DocumentoIni::deBytes(ficheiro);
    QRX_FUZZ_VERIFICA(documento.paraBytes() == ficheiro, QStringLiteral("reescrito sem mudanças"));

    const QList<Par> pares = paresDoFicheiro(ficheiro);
    const QList<ConfiguracaoFicheiro::Valor> valores = separador < 0
        ? valoresDeOmissao(pares, ficheiro.size() % 2 == 0) : valoresPedidos(entrada.mid(separador + 2));

    QList<Par> consultas = pares;
    for (const auto &v : valores)
        consultas.append({v.seccao, v.chave});
    QList<std::optional<QString>> antes;
    for (const Par &par : consultas)
        antes.append(documento.valor(par.seccao, par.chave));

    const QString &caminho = caminhoFicheiro();
    escreve(caminho, ficheiro);
    ConfiguracaoFicheiro configuracao(caminho);
    if (!consultas.isEmpty())
        QRX_FUZZ_VERIFICA(configuracao.le(consultas[0].seccao, consultas[0].chave)
                              == antes[0].value_or(QString()),
                          consultas[0].seccao + u'/' + consultas[0].chave);

    bool validos = true;
    for (const auto &v : valores)
        validos = validos && podeGravar(v);
    try {
        configuracao.grava(valores);
    } catch (const QrxError &erro) {
        QRX_FUZZ_VERIFICA(!validos, erro.descricao());
        QRX_FUZZ_VERIFICA(conteudo(caminho) == ficheiro, QStringLiteral("recusado mas mudado"));
        return 0;
    }
    QRX_FUZZ_VERIFICA(validos, QStringLiteral("gravou um nome ou valor inválido"));

    const QByteArray gravado = conteudo(caminho);
    DocumentoIni relido = DocumentoIni::deBytes(gravado);
    const bool windows1252 = relido.codificacao() == DocumentoIni::Codificacao::Windows1252;
    for (qsizetype i = 0; i < consultas.size(); ++i) {
        const Par &par = consultas[i];
        std::optional<QString> esperado = antes[i];
        for (const auto &v : valores) {
            if (mesmoPar(par, {v.seccao, v.chave}))
                esperado = (windows1252 ? v.valor.normalized(QString::NormalizationForm_C) : v.valor)
                               .trimmed();
        }
        const auto lido = relido.valor(par.seccao, par.chave);
        QRX_FUZZ_VERIFICA(lido == esperado,
                          visivel(par.seccao) + u'/' + visivel(par.chave) + u": esperado "
                              + descreve(esperado) + u", lido " + descreve(lido) + u"\n"
                              + visivel(QString::fromLatin1(gravado.toPercentEncoding(" =[]\r\n;#"))));
    }

    // Leading blanks of a value are kept in front of those already there, so only values
    // without them come back byte for byte.
    bool semBrancosAFrente = true;
    for (const auto &v : valores)
        semBrancosAFrente = semBrancosAFrente && !v.valor.startsWith(u' ') && !v.valor.startsWith(u'\t');
    if (semBrancosAFrente) {
        for (const auto &v : valores)
            relido.defineValor(v.seccao, v.chave, v.valor);
        QRX_FUZZ_VERIFICA(relido.paraBytes() == gravado, QStringLiteral("segunda gravação mudou bytes"));
    }
    return 0;
}
