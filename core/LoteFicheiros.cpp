/*
 * Gathers a run's output files into one batch that is put in place whole or not at all. junta
 * checks each target and opens a hidden temporary in its folder, copying the old bytes first when
 * appending; escreve and anotaLinha fill it while lines are tied to documents, and termina marks
 * it ready. confirma syncs every temporary, keeps each final name's previous file under a hidden
 * name, renames the temporaries over the final names and, on any failure, reporTudo puts back what
 * was there. In a rehearsal the bytes stay in memory and confirmaEnsaio hands them out instead.
 */
#include "LoteFicheiros.h"

#include "FicheiroParceiro.h"
#include "PlataformaFicheiros.h"
#include "Windows1252.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace qrx {

using sistema::Descritor;
using sistema::Falha;

namespace {

constexpr qint64 TamanhoBloco = 1 << 20;
// Leftovers are looked for once in a while per folder, not for each of thousands of files.
constexpr qint64 IntervaloLimpeza = 10 * 60 * 1000;

enum class Operacao { Abertura, Leitura, Escrita, Colocacao };

// A full disk or a missing permission is named whatever the operation; other causes get a text by
// operation, and an opening failure gives only the system's text.
QString motivo(const Falha &falha, Operacao operacao)
{
    switch (falha.causa) {
    case Falha::Causa::DiscoCheio:
        return QStringLiteral("disco cheio (%1)").arg(falha.texto);
    case Falha::Causa::SemPermissao:
        return QStringLiteral("sem permissão de acesso (%1)").arg(falha.texto);
    default:
        break;
    }
    switch (operacao) {
    case Operacao::Escrita:
        return QStringLiteral("erro de escrita, disco cheio ou inacessível (%1)").arg(falha.texto);
    case Operacao::Leitura:
        return QStringLiteral("erro de leitura (%1)").arg(falha.texto);
    case Operacao::Colocacao:
        return QStringLiteral("não foi possível pôr o ficheiro no lugar (%1)").arg(falha.texto);
    case Operacao::Abertura:
        break;
    }
    return falha.texto;
}

QString mostrado(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
}

// Names are ".~qrx." plus 12 characters drawn from the 36 in letras and the suffix, the shape that
// eNomeTemporario accepts and limpaRestos removes.
QString nomeTemporario(QLatin1StringView sufixo)
{
    static constexpr char letras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString nome = QStringLiteral(".~qrx.");
    for (int i = 0; i < 12; ++i)
        nome += QLatin1Char(letras[QRandomGenerator::global()->bounded(36)]);
    return nome + u'.' + sufixo;
}

// Names are compared as the system compares them.
QString chaveDoNome(const QString &absoluto)
{
#ifdef Q_OS_WIN
    // On Windows keys are case-folded, so two spellings differing only in case are one name.
    return absoluto.toCaseFolded();
#else
    return absoluto;
#endif
}

// Process-wide and under a mutex, so batches in any thread share it. A folder is stamped when this
// returns false, before the sweep, so it is swept at most once per ten minutes; the first call for
// a folder always returns false.
bool limpezaRecente(const QString &pasta)
{
    static QMutex guarda;
    static QHash<QString, qint64> limpas;
    static QElapsedTimer relogio;
    const QMutexLocker fecho(&guarda);
    if (!relogio.isValid())
        relogio.start();
    const qint64 agora = relogio.elapsed();
    const auto feita = limpas.constFind(pasta);
    if (feita != limpas.cend() && agora - *feita < IntervaloLimpeza)
        return true;
    limpas.insert(pasta, agora);
    return false;
}

// A new hidden file in `pasta`, locked; retried under another name when one is taken.
Descritor criaTemporario(const QString &pasta, QLatin1StringView sufixo, bool partilhaEscrita,
                         QString &caminho, Falha &falha)
{
    // Only a name collision is retried; after 16 collisions an invalid descriptor returns with
    // JaExiste left in falha.
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        caminho = QDir(pasta).filePath(nomeTemporario(sufixo));
        falha = {};
        Descritor d = Descritor::criaNovo(caminho, partilhaEscrita, falha);
        if (d.valido() || falha.causa != Falha::Causa::JaExiste)
            return d;
    }
    return {};
}

// False with `falha` and whether it was the reading (true) or the writing that failed. `visto`,
// when given, sees every block copied.
bool copia(Descritor &de, Descritor &para, Falha &falha, bool &naLeitura,
           const std::function<void(QByteArrayView)> &visto = {})
{
    // An invalid `para` makes this a read-only pass that only feeds `visto`, which is how a
    // rehearsal takes in an existing file.
    QByteArray bloco(TamanhoBloco, Qt::Uninitialized);
    for (;;) {
        const qint64 lidos = de.le(bloco.data(), bloco.size(), falha);
        if (lidos < 0) {
            naLeitura = true;
            return false;
        }
        if (lidos == 0)
            return true;
        if (visto)
            visto(QByteArrayView(bloco.constData(), lidos));
        if (para.valido() && !para.escreve(bloco.constData(), lidos, falha)) {
            naLeitura = false;
            return false;
        }
    }
}

} // namespace

// Aberta while written, Pronta after termina or confirmation, Falhada after a failed write with
// the message in erro, Retirada once taken out. A removed entry keeps its slot, so positions
// already handed out stay valid.
struct LoteFicheiros::Entrada {
    enum class Estado { Aberta, Pronta, Falhada, Retirada };

    QString caminho;    // as the caller gave it, for messages
    QString absoluto;   // the final name, canonical
    QString pasta;
    QString temporario; // empty once renamed or removed
    Descritor ficheiro;
    Estado estado = Estado::Aberta;
    // An entry with no FicheiroParceiro is filled by an outside producer through the temporary's
    // path; its hash and size are taken only in colocado.
    bool externa = false;
    FicheiroParceiro *escritor = nullptr;
    QString erro;

    // While being put in place: the previous file under a second, hidden name.
    bool colocada = false;
    QString anterior;
    Descritor descritorAnterior;
    bool anteriorCopiado = false;

    // What the run may be told about the file.
    QCryptographicHash resumo{QCryptographicHash::Sha256};
    qint64 tamanho = 0;
    qint64 linhasAnteriores = 0; // lines of the file appended to
    qint64 linhas = 0;           // lines written by the run
    qint64 linhasAtribuidas = 0; // of those, whose document is known
    QList<qsizetype> documentos; // positions in the batch's documents, in the order written
    QList<CaracterForaCodigo> caracteres;
    qsizetype caracteresAtribuidos = 0;

    // A rehearsal: the bytes, and per line written the record's fields and the document.
    QByteArray conteudo;
    QList<CamposRegisto> campos;
    QList<qsizetype> documentoDaLinha;

    // Every byte, old or new, goes into the hash and size; only bytes copied from the existing
    // file add to linhasAnteriores, which offsets the line numbers anotaLinha records.
    void conta(QByteArrayView bytes, bool anteriores)
    {
        resumo.addData(bytes);
        tamanho += bytes.size();
        if (anteriores)
            linhasAnteriores += bytes.count('\n');
    }

    QString textoGravar() const
    {
        return QStringLiteral("Não foi possível gravar o ficheiro \"%1\": ").arg(mostrado(caminho));
    }
    // The descriptor goes before the file is removed, and a failed removal is ignored; clearing
    // temporario keeps a later call from removing anything.
    void largaTemporario()
    {
        ficheiro = Descritor();
        Falha ignorada;
        if (!temporario.isEmpty())
            sistema::apaga(temporario, ignorada);
        temporario.clear();
    }
    // reporTudo clears anterior first where that file must survive.
    void largaAnterior()
    {
        Falha ignorada;
        if (!anterior.isEmpty())
            sistema::apaga(anterior, ignorada); // still locked while it goes
        descritorAnterior = Descritor();
        anterior.clear();
    }
};

LoteFicheiros::LoteFicheiros(Modo modo) : m_modo(modo) {}

LoteFicheiros::~LoteFicheiros()
{
    // Writers are told with soltaDoLote(true) and unhooked first, so anulaEntradas, which would
    // tell them with false, finds none.
    for (const auto &e : m_entradas) {
        if (e->escritor)
            e->escritor->soltaDoLote(true);
        e->escritor = nullptr;
    }
    anulaEntradas();
}

bool LoteFicheiros::eNomeTemporario(const QString &nome)
{
    // Exactly the names nomeTemporario makes, with suffix tmp or ant; the glob in limpaRestos is
    // wider, so only these are offered for removal.
    static const QRegularExpression padrao(QStringLiteral("^\\.~qrx\\.[a-z0-9]{12}\\.(tmp|ant)$"));
    return padrao.match(nome).hasMatch();
}

int LoteFicheiros::limpaRestos(const QString &pasta)
{
    int removidos = 0;
    const QDir dir(pasta);
    const QStringList nomes = dir.entryList({QStringLiteral(".~qrx.*")},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nome : nomes) {
        // limpaSeAbandonado decides per file; only files it removed are counted.
        if (eNomeTemporario(nome) && sistema::limpaSeAbandonado(dir.filePath(nome)))
            ++removidos;
    }
    return removidos;
}

// The same file however the path is spelt: the folder's canonical path and the name.
QString LoteFicheiros::nomeCanonico(const QString &caminho) const
{
    const QFileInfo info(caminho);
    if (info.fileName().isEmpty())
        return {};
    const QString absoluta = info.absolutePath();
    // The canonical folder is cached per absolute folder until anulaEntradas, so many files in one
    // folder resolve it once; a folder that does not resolve caches an empty string and gives an
    // empty name.
    auto pasta = m_pastasCanonicas.constFind(absoluta);
    if (pasta == m_pastasCanonicas.cend())
        pasta = m_pastasCanonicas.insert(absoluta, QFileInfo(absoluta).canonicalFilePath());
    if (pasta->isEmpty())
        return {};
    return QDir(*pasta).filePath(info.fileName());
}

qsizetype LoteFicheiros::posicaoDe(const QString &caminho) const
{
    const QString chave = nomeCanonico(caminho);
    return chave.isEmpty() ? -1 : m_posicoes.value(chaveDoNome(chave), -1);
}

QStringList LoteFicheiros::caminhos() const
{
    QStringList nomes;
    for (const auto &e : m_entradas)
        nomes.append(e->estado == Entrada::Estado::Retirada ? QString() : e->caminho);
    return nomes;
}

qsizetype LoteFicheiros::junta(const QString &caminho, bool acrescenta, FicheiroParceiro *escritor,
                               QString &erro)
{
    // A path of only whitespace counts as empty.
    if (caminho.trimmed().isEmpty()) {
        erro = QStringLiteral("Não foi possível criar o ficheiro: o caminho está vazio.");
        return -1;
    }
    const QString nome = mostrado(caminho);
    const QFileInfo info(caminho);
    const QDir pasta = info.absoluteDir();
    if (!pasta.exists()) {
        erro = QStringLiteral("Não foi possível criar o ficheiro \"%1\": a pasta \"%2\" não existe.")
                   .arg(nome, mostrado(pasta.path()));
        return -1;
    }
    const auto recusa = [&](const QString &razao) {
        erro = QStringLiteral("Não foi possível criar o ficheiro \"%1\": %2").arg(nome, razao);
        return qsizetype(-1);
    };

    Falha falha;
    bool existe = false;
    // Folders, symbolic links and anything not a regular file are refused, and an existing file
    // must be replaceable. For an absent path, an error reported by tipoDe also refuses.
    switch (sistema::tipoDe(info.absoluteFilePath(), &falha)) {
    case sistema::Tipo::Pasta:
        return recusa(QStringLiteral("esse caminho é uma pasta."));
    case sistema::Tipo::Ligacao:
        return recusa(QStringLiteral("esse caminho é uma ligação simbólica; não se escreve através dela."));
    case sistema::Tipo::Outro:
        return recusa(QStringLiteral("esse caminho não é um ficheiro comum."));
    case sistema::Tipo::Regular:
        existe = true;
        if (!sistema::podeSubstituir(info.absoluteFilePath()))
            return recusa(QStringLiteral("sem permissão de acesso (o ficheiro existente é só de leitura)"));
        break;
    case sistema::Tipo::Inexistente:
        if (falha)
            return recusa(motivo(falha, Operacao::Abertura));
        break;
    }

    auto entrada = std::make_unique<Entrada>();
    entrada->caminho = caminho;
    entrada->absoluto = nomeCanonico(caminho);
    entrada->pasta = QFileInfo(entrada->absoluto).absolutePath();
    entrada->externa = escritor == nullptr;
    entrada->escritor = escritor;
    // An empty canonical name, as for a path ending in a separator, is reported as a folder.
    if (entrada->absoluto.isEmpty())
        return recusa(QStringLiteral("esse caminho é uma pasta."));
    // Duplicates are found by canonical name, so two spellings of one file are caught.
    if (posicaoDe(caminho) >= 0)
        return recusa(QStringLiteral("esse nome já faz parte deste lote de ficheiros."));

    if (ensaio()) {
        // Nothing is made in the target folder: the bytes stay here, a library's file goes to
        // a folder of the batch's own.
        if (entrada->externa) {
            // One temporary folder per batch object, made on first need and shared by every
            // outside producer's file.
            if (!m_pastaEnsaio)
                m_pastaEnsaio = std::make_unique<QTemporaryDir>();
            if (!m_pastaEnsaio->isValid())
                return recusa(QStringLiteral("não foi possível criar uma pasta temporária (%1).")
                                  .arg(m_pastaEnsaio->errorString()));
            entrada->temporario = m_pastaEnsaio->filePath(nomeTemporario(QLatin1StringView("tmp")));
        }
        // Appending reads the existing bytes into conteudo and the counters without writing
        // anything; replacing keeps nothing of the old file.
        if (existe && acrescenta) {
            Falha leitura;
            Descritor antigo = Descritor::abreParaLer(entrada->absoluto, leitura);
            Descritor nenhum;
            bool naLeitura = true;
            Entrada &e = *entrada;
            if (!antigo.valido()
                || !copia(antigo, nenhum, leitura, naLeitura, [&e](QByteArrayView bloco) {
                       e.conteudo += bloco;
                       e.conta(bloco, true);
                   })) {
                erro = QStringLiteral("Não foi possível ler o ficheiro existente \"%1\" para lhe "
                                      "acrescentar linhas: %2")
                           .arg(nome, motivo(leitura, Operacao::Leitura));
                return -1;
            }
        }
        // The position handed out is the index in m_entradas, which stays fixed until
        // anulaEntradas.
        m_posicoes.insert(chaveDoNome(entrada->absoluto), qsizetype(m_entradas.size()));
        m_entradas.push_back(std::move(entrada));
        return qsizetype(m_entradas.size()) - 1;
    }

    // Leftovers are swept before a new temporary joins the folder.
    if (!limpezaRecente(entrada->pasta))
        limpaRestos(entrada->pasta);

    // Write sharing is asked for only when an outside producer will write the file by its path.
    entrada->ficheiro = criaTemporario(entrada->pasta, QLatin1StringView("tmp"), entrada->externa,
                                       entrada->temporario, falha);
    if (!entrada->ficheiro.valido()) {
        entrada->temporario.clear();
        return recusa(motivo(falha, Operacao::Abertura));
    }

    if (existe) {
        Falha leitura;
        Descritor antigo = Descritor::abreParaLer(entrada->absoluto, leitura);
        // Permissions of the existing file are copied whether appending or replacing.
        if (antigo.valido())
            entrada->ficheiro.copiaPermissoesDe(antigo);
        if (acrescenta) {
            // If the old file did not open, naLeitura is already true and copia is skipped; on
            // either failure the temporary goes and the message says whether reading or writing
            // failed.
            bool naLeitura = !antigo.valido();
            Entrada &e = *entrada;
            if (naLeitura
                || !copia(antigo, entrada->ficheiro, leitura, naLeitura,
                          [&e](QByteArrayView bloco) { e.conta(bloco, true); })) {
                entrada->largaTemporario();
                erro = naLeitura
                           ? QStringLiteral("Não foi possível ler o ficheiro existente \"%1\" para lhe "
                                            "acrescentar linhas: %2")
                                 .arg(nome, motivo(leitura, Operacao::Leitura))
                           : QStringLiteral("Não foi possível escrever no ficheiro \"%1\": %2")
                                 .arg(nome, motivo(leitura, Operacao::Escrita));
                return -1;
            }
        }
    }
    m_posicoes.insert(chaveDoNome(entrada->absoluto), qsizetype(m_entradas.size()));
    m_entradas.push_back(std::move(entrada));
    return qsizetype(m_entradas.size()) - 1;
}

// For outside producers: the temporary's path, or an empty string with the reason in m_erro.
QString LoteFicheiros::caminhoTemporario(const QString &caminho)
{
    m_erro.clear();
    const qsizetype posicao = junta(caminho, false, nullptr, m_erro);
    return posicao < 0 ? QString() : m_entradas[std::size_t(posicao)]->temporario;
}

// An unknown path is ignored; the writer, if any, is told with soltaDoLote(false) before the entry
// goes.
void LoteFicheiros::retira(const QString &caminho)
{
    const qsizetype posicao = posicaoDe(caminho);
    if (posicao < 0)
        return;
    Entrada &e = *m_entradas[std::size_t(posicao)];
    if (e.escritor)
        e.escritor->soltaDoLote(false);
    e.escritor = nullptr;
    retiraEntrada(posicao);
}

bool LoteFicheiros::escreve(qsizetype posicao, const char *dados, qint64 tamanho, QString &erro)
{
    Entrada &e = *m_entradas[std::size_t(posicao)];
    // Writes after a failure, termina or removal are refused with the stored message, which is
    // empty unless the entry failed.
    if (e.estado != Entrada::Estado::Aberta) {
        erro = e.erro;
        return false;
    }
    if (ensaio()) {
        e.conteudo.append(dados, tamanho);
        e.conta(QByteArrayView(dados, tamanho), false);
        return true;
    }
    Falha falha;
    if (e.ficheiro.escreve(dados, tamanho, falha)) {
        e.conta(QByteArrayView(dados, tamanho), false);
        return true;
    }
    e.erro = QStringLiteral("Não foi possível escrever no ficheiro \"%1\": %2")
                 .arg(mostrado(e.caminho), motivo(falha, Operacao::Escrita));
    e.estado = Entrada::Estado::Falhada;
    e.largaTemporario(); // on a full disk the space goes back at once
    erro = e.erro;
    return false;
}

QString CaracterForaCodigo::descricao() const
{
    QString texto;
    if (documento)
        texto += documento->descricao() + QStringLiteral(", ");
    if (!campo.isEmpty())
        texto += QStringLiteral("campo %1: ").arg(campo);
    // The code point is upper-case hex padded to four digits: 0x3A9 gives "03A9", 0x1F600 gives
    // "1F600".
    const QString visto = QString::fromUcs4(&caractere, 1);
    texto +=
        QStringLiteral("\"%1\" (U+%2) na linha %3, coluna %4 do ficheiro \"%5\"")
            .arg(visto, QString::number(quint32(caractere), 16).toUpper().rightJustified(4, u'0'),
                 QString::number(linha), QString::number(coluna), mostrado(caminho));
    return texto;
}

// Each distinct document gets one index into m_documentos in first-seen order; a repeat returns
// the same index.
qsizetype LoteFicheiros::indiceDocumento(const ChaveDocumento &documento)
{
    const auto visto = m_indicesDocumentos.constFind(documento);
    if (visto != m_indicesDocumentos.cend())
        return *visto;
    m_documentos.append(documento);
    m_indicesDocumentos.insert(documento, m_documentos.size() - 1);
    return m_documentos.size() - 1;
}

void LoteFicheiros::setDocumentoActual(std::optional<ChaveDocumento> documento)
{
    // With no document, lines stay pending until atribui or a later current document claims them.
    m_documentoActual = documento ? indiceDocumento(*documento) : -1;
}

void LoteFicheiros::atribui(const ChaveDocumento &documento)
{
    const qsizetype indice = indiceDocumento(documento);
    for (const auto &e : m_entradas)
        atribuiPendentes(*e, indice);
}

// All lines since the last assignment go to `documento`; it joins the file's list only when
// different from the last entry there, so lines of A, A, B, A give [A, B, A].
void LoteFicheiros::atribuiPendentes(Entrada &e, qsizetype documento)
{
    if (e.linhas > e.linhasAtribuidas) {
        if (e.documentos.isEmpty() || e.documentos.constLast() != documento)
            e.documentos.append(documento);
        if (ensaio()) {
            // documentoDaLinha has one slot per line in a rehearsal, since anotaLinha appends one
            // for each.
            for (qint64 i = e.linhasAtribuidas; i < e.linhas; ++i)
                e.documentoDaLinha[i] = documento;
        }
        e.linhasAtribuidas = e.linhas;
    }
    // Characters flagged since the last call get the document's key.
    for (qsizetype i = e.caracteresAtribuidos; i < e.caracteres.size(); ++i)
        e.caracteres[i].documento = m_documentos.at(documento);
    e.caracteresAtribuidos = e.caracteres.size();
}

void LoteFicheiros::anotaLinha(qsizetype posicao, const QString &linha, const CamposRegisto *campos,
                               qsizetype substituidos)
{
    Entrada &e = *m_entradas[std::size_t(posicao)];
    // Counted before the scan, so line numbers start at 1: with 10 earlier lines the first line
    // written is 11.
    ++e.linhas;
    if (ensaio()) {
        e.campos.append(campos ? *campos : CamposRegisto());
        e.documentoDaLinha.append(-1);
    }
    // The line is scanned only when the caller reports substitutions.
    if (substituidos > 0) {
        for (const CaracterForaWindows1252 &c : caracteresForaWindows1252(linha)) {
            CaracterForaCodigo fora;
            fora.caminho = e.caminho;
            fora.linha = e.linhasAnteriores + e.linhas;
            fora.coluna = int(c.coluna + 1);
            fora.caractere = c.caractere;
            if (campos) {
                if (const CampoRegisto *campo = campoNaColuna(*campos, int(c.posicao)))
                    fora.campo = designacaoCampo(*campo);
            }
            e.caracteres.append(fora);
        }
    }
    // With a current document each line is assigned as soon as it is noted.
    if (m_documentoActual >= 0)
        atribuiPendentes(e, m_documentoActual);
}

FicheiroColocado LoteFicheiros::colocado(Entrada &e) const
{
    FicheiroColocado f;
    f.caminho = e.caminho;
    if (e.externa) {
        // A library wrote it: its bytes are read once they are where they stay.
        QFile escrito(ensaio() ? e.temporario : e.absoluto);
        if (escrito.open(QIODevice::ReadOnly)) {
            // A rehearsal reads the producer's temporary whole and counts it; otherwise the final
            // file is hashed from disk and its size taken there, since none of its bytes passed
            // through escreve.
            if (ensaio())
                e.conteudo = escrito.readAll();
            else
                e.resumo.addData(&escrito);
        }
        if (ensaio())
            e.conta(e.conteudo, false);
        else
            e.tamanho = escrito.size();
    }
    // Entries written here already have their hash and size from conta.
    f.tamanho = e.tamanho;
    f.sha256 = e.resumo.result().toHex();
    for (const qsizetype d : std::as_const(e.documentos))
        f.documentos.append(m_documentos.at(d));
    return f;
}

// Hands the rehearsal results over and leaves the list empty.
QList<FicheiroEnsaio> LoteFicheiros::retiraEnsaio()
{
    return std::exchange(m_ensaiados, {});
}

// Only an open entry becomes ready; a failed or removed one returns its stored message.
bool LoteFicheiros::termina(qsizetype posicao, QString &erro)
{
    Entrada &e = *m_entradas[std::size_t(posicao)];
    if (e.estado == Entrada::Estado::Aberta) {
        e.estado = Entrada::Estado::Pronta;
        return true;
    }
    erro = e.erro;
    return false;
}

void LoteFicheiros::retiraEntrada(qsizetype posicao)
{
    // The name key goes only on the first call, so the same name can join again as a new entry
    // while this slot stays Retirada.
    Entrada &e = *m_entradas[std::size_t(posicao)];
    e.largaTemporario();
    if (e.estado != Entrada::Estado::Retirada)
        m_posicoes.remove(chaveDoNome(e.absoluto));
    e.estado = Entrada::Estado::Retirada;
}

void LoteFicheiros::largaEscritor(qsizetype posicao)
{
    // Unlike retira, the writer is not told back.
    Entrada &e = *m_entradas[std::size_t(posicao)];
    e.escritor = nullptr;
    // Dropped unfinished: its run gave it up. A failure stays and fails the batch.
    if (e.estado == Entrada::Estado::Aberta)
        retiraEntrada(posicao);
}

void LoteFicheiros::anulaEntradas()
{
    // Removes every temporary and kept previous file still named, then forgets all entries; after
    // a success temporario is empty, so only the kept previous files go.
    for (const auto &e : m_entradas) {
        if (e->escritor)
            e->escritor->soltaDoLote(false);
        e->largaTemporario();
        e->largaAnterior();
    }
    m_entradas.clear();
    m_posicoes.clear();
    m_pastasCanonicas.clear(); // folders may be moved between runs
}

void LoteFicheiros::descarta()
{
    anulaEntradas();
}

bool LoteFicheiros::falhaConfirmacao(const QString &texto)
{
    // Returns false so callers can return it directly.
    m_erro = texto;
    anulaEntradas();
    return false;
}

namespace {

// Keeps the file under `e.absoluto` under a second hidden name until the batch is in place:
// a hard link costs nothing; where the volume has none, a copy.
bool guardaAnterior(const QString &pasta, const QString &absoluto, QString &anterior, Descritor &aberto,
                    bool &copiado, QString &razao)
{
    // Up to 16 hidden names are tried for the link, retrying only on a name collision.
    Falha falha;
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        anterior = QDir(pasta).filePath(nomeTemporario(QLatin1StringView("ant")));
        falha = {};
        if (sistema::ligaAnterior(absoluto, anterior, aberto, falha))
            return true;
        if (falha.causa != Falha::Causa::JaExiste)
            break;
    }
    // A failure of cause Outra with code 0 and an open previous file is taken as a volume without
    // hard links: the file is copied from that descriptor into a new hidden "ant" file, which
    // becomes `aberto`, and `copiado` tells reporTudo to sync it before renaming it back.
    const bool semLigacoes = falha.causa == Falha::Causa::Outra && falha.codigo == 0 && aberto.valido();
    if (semLigacoes) {
        Descritor copiaAnterior = criaTemporario(pasta, QLatin1StringView("ant"), false, anterior, falha);
        bool naLeitura = false;
        if (copiaAnterior.valido() && copia(aberto, copiaAnterior, falha, naLeitura)) {
            aberto = std::move(copiaAnterior);
            copiado = true;
            return true;
        }
        // A partial copy is removed.
        Falha ignorada;
        if (copiaAnterior.valido())
            sistema::apaga(anterior, ignorada);
    }
    // On failure no saved name is left, so this entry has nothing to put back.
    anterior.clear();
    aberto = Descritor();
    razao = QStringLiteral("não foi possível guardar o ficheiro anterior (%1)")
                .arg(motivo(falha, Operacao::Escrita));
    return false;
}

} // namespace

bool LoteFicheiros::confirmaEnsaio()
{
    // The first failed or unfinished entry fails the whole rehearsal before any result is built,
    // so nothing is handed out in part.
    std::vector<Entrada *> prontas;
    for (const auto &item : m_entradas) {
        Entrada &e = *item;
        switch (e.estado) {
        case Entrada::Estado::Retirada: continue;
        case Entrada::Estado::Falhada: return falhaConfirmacao(e.erro);
        case Entrada::Estado::Aberta:
            if (!e.externa)
                return falhaConfirmacao(e.textoGravar()
                                        + QStringLiteral("o ficheiro ainda está a ser escrito."));
            // An outside producer must have written its temporary.
            if (!QFileInfo::exists(e.temporario))
                return falhaConfirmacao(
                    e.textoGravar()
                    + QStringLiteral("o ficheiro temporário \"%1\" não foi escrito.")
                          .arg(mostrado(e.temporario)));
            e.estado = Entrada::Estado::Pronta;
            break;
        case Entrada::Estado::Pronta: break;
        }
        prontas.push_back(&e);
    }
    for (Entrada *e : prontas) {
        FicheiroEnsaio ensaiado;
        static_cast<FicheiroColocado &>(ensaiado) = colocado(*e);
        ensaiado.bytes = std::move(e->conteudo);
        ensaiado.linhasAnteriores = e->linhasAnteriores;
        ensaiado.campos = std::move(e->campos);
        ensaiado.documentoDaLinha = std::move(e->documentoDaLinha);
        // Positions into the file's own list of documents.
        for (qsizetype &d : ensaiado.documentoDaLinha) {
            if (d >= 0)
                d = ensaiado.documentos.indexOf(m_documentos.at(d));
        }
        ensaiado.foraDoCodigo = e->caracteres;
        // Each result goes both to m_colocados and to m_ensaiados.
        m_colocados.append(ensaiado);
        m_foraDoCodigo += e->caracteres;
        m_ensaiados.append(std::move(ensaiado));
    }
    // Removes the rehearsal temporaries and forgets the entries.
    anulaEntradas();
    return true;
}

bool LoteFicheiros::confirma()
{
    // Cleared first, so after a success it is empty.
    m_erro.clear();
    if (ensaio())
        return confirmaEnsaio();
    std::vector<Entrada *> prontas;
    for (const auto &item : m_entradas) {
        Entrada &e = *item;
        switch (e.estado) {
        case Entrada::Estado::Retirada:
            continue;
        case Entrada::Estado::Falhada:
            return falhaConfirmacao(e.erro);
        case Entrada::Estado::Aberta:
            if (!e.externa)
                return falhaConfirmacao(e.textoGravar() + QStringLiteral("o ficheiro ainda está a ser escrito."));
            // A producer may have written a new file over the path handed out: take what is there.
            if (!e.ficheiro.eOFicheiroDe(e.temporario)) {
                Falha falha;
                Descritor escrito = Descritor::abreParaSincronizar(e.temporario, falha);
                if (!escrito.valido())
                    return falhaConfirmacao(
                        e.textoGravar()
                        + QStringLiteral("o ficheiro temporário \"%1\" não foi escrito (%2).")
                              .arg(mostrado(e.temporario), motivo(falha, Operacao::Abertura)));
                e.ficheiro = std::move(escrito);
            }
            e.estado = Entrada::Estado::Pronta;
            break;
        case Entrada::Estado::Pronta:
            break;
        }
        prontas.push_back(&e);
    }
    // With nothing ready, every entry having been removed, the batch succeeds and writes no file.
    if (prontas.empty()) {
        anulaEntradas();
        return true;
    }

    // The check sees the characters of every ready file at once; a refusal stops the batch before
    // anything is synced or renamed.
    if (m_verificacao) {
        QList<CaracterForaCodigo> caracteres;
        for (const Entrada *e : prontas)
            caracteres += e->caracteres;
        if (!caracteres.isEmpty() && !m_verificacao(caracteres))
            return falhaConfirmacao(QStringLiteral(
                "Não foi gravado nenhum ficheiro: os caracteres que o código de página "
                "dos ficheiros (Windows-1252) não tem não foram aceites."));
    }

    // Every byte on the disk before any name changes.
    std::vector<Descritor *> descritores;
    for (Entrada *e : prontas)
        descritores.push_back(&e->ficheiro);
    Falha falha;
    qsizetype qual = -1;
    if (!sistema::sincronizaTodos(descritores, falha, &qual)) {
        // A negative qual means the failing file is unknown: with several files the message names
        // their count and the first; otherwise it names the failing file, or the only one.
        if (qual < 0 && prontas.size() > 1)
            return falhaConfirmacao(
                QStringLiteral("Não foi possível gravar os %1 ficheiros do lote (o primeiro é \"%2\"): %3")
                    .arg(QString::number(prontas.size()), mostrado(prontas.front()->caminho),
                         motivo(falha, Operacao::Escrita)));
        return falhaConfirmacao(prontas[std::size_t(qMax<qsizetype>(qual, 0))]->textoGravar()
                                + motivo(falha, Operacao::Escrita));
    }

    // Files are placed in batch order; the first failure undoes every file already placed, through
    // reporTudo, and stops.
    for (std::size_t i = 0; i < prontas.size(); ++i) {
        Entrada &e = *prontas[i];
        QString razao;
        switch (sistema::tipoDe(e.absoluto)) {
        case sistema::Tipo::Ligacao:
            razao = QStringLiteral("esse caminho é uma ligação simbólica; não se escreve através dela.");
            break;
        case sistema::Tipo::Outro:
            razao = QStringLiteral("esse caminho não é um ficheiro comum.");
            break;
        case sistema::Tipo::Regular:
            // A failure here sets razao and skips the rename.
            guardaAnterior(e.pasta, e.absoluto, e.anterior, e.descritorAnterior, e.anteriorCopiado, razao);
            break;
        case sistema::Tipo::Pasta:
        case sistema::Tipo::Inexistente:
            break; // a folder makes the rename fail
        }
        if (razao.isEmpty()) {
            falha = {};
            if (sistema::renomeia(e.temporario, e.absoluto, falha)) {
                e.colocada = true;
                // Clearing temporario keeps anulaEntradas from removing the placed file.
                e.temporario.clear();
                continue;
            }
            // The rename failed, so the previous file is still under the final name and its hidden
            // copy is simply removed.
            razao = sistema::tipoDe(e.absoluto) == sistema::Tipo::Pasta
                        ? QStringLiteral("esse caminho é uma pasta.")
                        : motivo(falha, Operacao::Colocacao);
            e.largaAnterior();
        }
        m_erro = e.textoGravar() + razao;
        reporTudo();
        anulaEntradas();
        return false;
    }

    // Closing can fail too; every file is closed before anything is recorded, and a failure undoes
    // every placed file.
    for (Entrada *e : prontas) {
        if (!e->ficheiro.fecha(falha)) {
            m_erro = e->textoGravar() + motivo(falha, Operacao::Escrita);
            reporTudo();
            anulaEntradas();
            return false;
        }
    }
    // Each distinct folder is synced once after all renames; a failure undoes every placed file.
    QStringList pastas;
    for (const Entrada *e : prontas) {
        if (!pastas.contains(e->pasta))
            pastas.append(e->pasta);
    }
    for (const QString &pasta : std::as_const(pastas)) {
        if (!sistema::sincronizaPasta(pasta, falha)) {
            m_erro = QStringLiteral("Não foi possível gravar os ficheiros da pasta \"%1\": %2")
                         .arg(mostrado(pasta), motivo(falha, Operacao::Escrita));
            reporTudo();
            anulaEntradas();
            return false;
        }
    }
    // Results are recorded only after every step has succeeded.
    for (Entrada *e : prontas) {
        m_colocados.append(colocado(*e));
        m_foraDoCodigo += e->caracteres;
    }
    anulaEntradas(); // the previous files, kept aside until now, go
    return true;
}

// Puts back what the final names held, from the last file put in place to the first.
void LoteFicheiros::reporTudo()
{
    // Only placed entries are undone; their folders are collected and synced once each at the end,
    // with failures ignored.
    QStringList pastas;
    for (auto item = m_entradas.rbegin(); item != m_entradas.rend(); ++item) {
        Entrada &e = **item;
        if (!e.colocada)
            continue;
        Falha falha;
        if (!e.anterior.isEmpty()) {
            // A copy is synced before it becomes the final file again.
            if (e.anteriorCopiado)
                e.descritorAnterior.sincroniza(falha);
            if (sistema::renomeia(e.anterior, e.absoluto, falha)) {
                e.anterior.clear();
            } else {
                // Appended to the message already in m_erro.
                m_erro += QStringLiteral(" O ficheiro \"%1\" não voltou ao que era; o anterior está em \"%2\" (%3).")
                              .arg(mostrado(e.caminho), mostrado(e.anterior), falha.texto);
                e.anterior.clear(); // not removed: it is the only copy left
            }
        } else if (!e.ficheiro.valido() || e.ficheiro.eOFicheiroDe(e.absoluto)) {
            // No previous file: the new one is removed when its descriptor is closed or still
            // names that file, so a file put there since is left.
            sistema::apaga(e.absoluto, falha);
        }
        e.colocada = false;
        e.ficheiro = Descritor();
        if (!pastas.contains(e.pasta))
            pastas.append(e.pasta);
    }
    for (const QString &pasta : std::as_const(pastas)) {
        Falha ignorada;
        sistema::sincronizaPasta(pasta, ignorada);
    }
}

} // namespace qrx
