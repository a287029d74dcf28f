/*
 * Keeps a SQLite journal of export runs and reads it back as Recordsets. A DiarioHistorico, made
 * by novaExecucao or retomaExecucao, opens its own Ligacao and brings the schema up to
 * VersaoEsquema through passosEsquema. It inserts the run row at inicia and buffers every later
 * row per table in memory. grava writes those buffers in one short transaction when a new row
 * arrives at least IntervaloGravacao after the last write, and again at termina and on
 * destruction. A database failure warns once through Interaccao, drops what is pending and
 * silences the journal while the export goes on; each read method opens a read-only Ligacao
 * through le.
 */
#include "HistoricoExportacoes.h"

#include <Interaccao.h>
#include <Mensagem.h>
#include <QrxError.h>
#include <TiposExportacao.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace qrx {

namespace {

const QString Origem = QStringLiteral("HistoricoExportacoes");
const QString FormatoMomento = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr qint64 IntervaloGravacao = 1000; // ms between commits while a run goes

// The statements that bring a journal from the version before to each version, in order.
const QList<QStringList> &passosEsquema()
{
    // Entry v holds the statements that take a journal at user_version v to v + 1, so prepara runs
    // the entries from the file's version up to VersaoEsquema - 1; existing files already count
    // the earlier entries, so new ones can only be appended.
    static const QList<QStringList> passos{
        // 1
        {QStringLiteral(
             "CREATE TABLE execucoes (id INTEGER PRIMARY KEY, inicio TEXT NOT NULL, fim TEXT,"
             " estado TEXT, programa TEXT, posto TEXT, utilizador TEXT, tipo INTEGER,"
             " texto_tipo TEXT, configuracao TEXT, pasta TEXT, primeiro_dia TEXT,"
             " ultimo_dia TEXT, seleccao TEXT)"),
         QStringLiteral(
             "CREATE TABLE documentos (execucao INTEGER NOT NULL REFERENCES execucoes(id),"
             " tipo TEXT NOT NULL, serie INTEGER NOT NULL, numero INTEGER NOT NULL,"
             " ano INTEGER NOT NULL)"),
         QStringLiteral(
             "CREATE TABLE ficheiros (id INTEGER PRIMARY KEY,"
             " execucao INTEGER NOT NULL REFERENCES execucoes(id), caminho TEXT NOT NULL,"
             " tamanho INTEGER, sha256 TEXT)"),
         QStringLiteral("CREATE TABLE ficheiros_documentos (ficheiro INTEGER NOT NULL REFERENCES "
                        "ficheiros(id),"
                        " tipo TEXT NOT NULL, serie INTEGER NOT NULL, numero INTEGER NOT NULL,"
                        " ano INTEGER NOT NULL)"),
         QStringLiteral("CREATE TABLE marcas (execucao INTEGER NOT NULL REFERENCES execucoes(id),"
                        " tipo TEXT NOT NULL, serie INTEGER NOT NULL, numero INTEGER NOT NULL,"
                        " ano INTEGER NOT NULL, coluna TEXT, valor TEXT)"),
         QStringLiteral(
             "CREATE TABLE processos (execucao INTEGER NOT NULL REFERENCES execucoes(id),"
             " tipo TEXT NOT NULL, serie INTEGER NOT NULL, numero INTEGER NOT NULL,"
             " ano INTEGER NOT NULL, processo TEXT)"),
         QStringLiteral(
             "CREATE TABLE entregas (execucao INTEGER NOT NULL REFERENCES execucoes(id),"
             " protocolo TEXT, estado TEXT, ficheiro TEXT, remoto TEXT, tamanho_remoto INTEGER,"
             " resposta TEXT, mensagem TEXT)"),
         QStringLiteral("CREATE TABLE falhas (execucao INTEGER NOT NULL REFERENCES execucoes(id),"
                        " tipo TEXT, serie INTEGER, numero INTEGER, ano INTEGER, mensagem TEXT)"),
         QStringLiteral("CREATE INDEX execucoes_inicio ON execucoes (inicio)"),
         QStringLiteral("CREATE INDEX documentos_execucao ON documentos (execucao)"),
         QStringLiteral("CREATE INDEX documentos_chave ON documentos (tipo, numero, serie, ano)"),
         QStringLiteral("CREATE INDEX ficheiros_execucao ON ficheiros (execucao)"),
         QStringLiteral(
             "CREATE INDEX ficheiros_documentos_ficheiro ON ficheiros_documentos (ficheiro)"),
         QStringLiteral("CREATE INDEX ficheiros_documentos_chave ON ficheiros_documentos (tipo, "
                        "numero, serie, ano)"),
         QStringLiteral("CREATE INDEX marcas_execucao ON marcas (execucao)"),
         QStringLiteral("CREATE INDEX processos_execucao ON processos (execucao)"),
         QStringLiteral("CREATE INDEX entregas_execucao ON entregas (execucao)"),
         QStringLiteral("CREATE INDEX falhas_execucao ON falhas (execucao)")},
        // 2: the delivery each run asked for, so that it can be made again with the same files.
        {QStringLiteral(
             "CREATE TABLE pedidos_entrega (execucao INTEGER NOT NULL REFERENCES execucoes(id),"
             " protocolo TEXT NOT NULL, configuracao TEXT, de TEXT, para TEXT, assunto TEXT,"
             " corpo TEXT, texto_enviado TEXT, texto_nao_enviado TEXT)"),
         QStringLiteral(
             "CREATE TABLE pedidos_entrega_ficheiros (execucao INTEGER NOT NULL REFERENCES"
             " execucoes(id), ordem INTEGER NOT NULL, caminho TEXT NOT NULL, sha256 TEXT,"
             " enviar INTEGER NOT NULL, abrir INTEGER NOT NULL)"),
         QStringLiteral("CREATE INDEX pedidos_entrega_execucao ON pedidos_entrega (execucao)"),
         QStringLiteral("CREATE INDEX pedidos_entrega_ficheiros_execucao ON"
                        " pedidos_entrega_ficheiros (execucao)")},
    };
    return passos;
}

// The stored run states; fimDoTexto reads them back by comparing with these same texts, so
// changing one leaves existing rows unrecognised.
QString textoFim(ResultadoExportacao::Fim fim)
{
    switch (fim) {
    case ResultadoExportacao::Fim::Concluida: return QStringLiteral("Concluida");
    case ResultadoExportacao::Fim::ComFalhas: return QStringLiteral("ComFalhas");
    case ResultadoExportacao::Fim::Interrompida: return QStringLiteral("Interrompida");
    }
    return QString();
}

// Any other text, such as that of a run whose state was never set, gives nullopt, which
// textoEstado shows as "Por terminar".
std::optional<ResultadoExportacao::Fim> fimDoTexto(const QString &texto)
{
    for (const auto fim : {ResultadoExportacao::Fim::Concluida, ResultadoExportacao::Fim::ComFalhas,
                           ResultadoExportacao::Fim::Interrompida}) {
        if (texto == textoFim(fim))
            return fim;
    }
    return std::nullopt;
}

// Nenhuma is stored as "Abrir"; modoDoProtocolo inverts this mapping, and an unknown text gives
// nullopt.
QString textoProtocolo(PedidoEntrega::Modo modo)
{
    switch (modo) {
    case PedidoEntrega::Modo::Nenhuma: return QStringLiteral("Abrir");
    case PedidoEntrega::Modo::FTP: return QStringLiteral("FTP");
    case PedidoEntrega::Modo::SFTP: return QStringLiteral("SFTP");
    case PedidoEntrega::Modo::Email: return QStringLiteral("Email");
    }
    return QString();
}

std::optional<PedidoEntrega::Modo> modoDoProtocolo(const QString &texto)
{
    for (const auto modo : {PedidoEntrega::Modo::Nenhuma, PedidoEntrega::Modo::FTP,
                            PedidoEntrega::Modo::SFTP, PedidoEntrega::Modo::Email}) {
        if (texto == textoProtocolo(modo))
            return modo;
    }
    return std::nullopt;
}

// The Falhou text is also what entregaRegistada compares the latest delivery state with.
QString textoEntrega(ResultadoEntrega::Estado estado)
{
    switch (estado) {
    case ResultadoEntrega::Estado::NaoPedida: return QStringLiteral("Não pedida");
    case ResultadoEntrega::Estado::Omitida: return QStringLiteral("Omitida");
    case ResultadoEntrega::Estado::Feita: return QStringLiteral("Feita");
    case ResultadoEntrega::Estado::Falhou: return QStringLiteral("Falhou");
    }
    return QString();
}

// Fixed-width, zero-padded text, so string comparison on inicio follows time order, which the day
// filters in execucoes and envios rely on; an invalid moment becomes a typed null, stored as SQL
// NULL.
QVariant momento(const QDateTime &m)
{
    return m.isValid() ? QVariant(m.toString(FormatoMomento))
                       : QVariant(QMetaType(QMetaType::QString));
}

QVariant dia(const QDate &d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate))
                       : QVariant(QMetaType(QMetaType::QString));
}

// Values in the order tipo, serie, numero, ano, the column order of every document-keyed table.
QVariantList chave(const ChaveDocumento &d)
{
    return {d.tipo, d.serie, d.numero, d.ano};
}

// No document gives four nulls, for failures of the run as a whole.
QVariantList chave(const std::optional<ChaveDocumento> &d)
{
    if (d)
        return chave(*d);
    return QVariantList(4, QVariant(QMetaType(QMetaType::QString)));
}

QString utilizador()
{
#ifdef Q_OS_WIN
    const QString nome = qEnvironmentVariable("USERNAME");
#else
    const QString nome = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
#endif
    // Where the environment says nothing, the home folder is the user's.
    return nome.isEmpty() ? QDir::home().dirName() : nome;
}

// One connection of its own to the journal file, closed with the object.
class Ligacao {
public:
    // A fresh UUID gives each connection a unique name, so several connections to the journal can
    // be open in one process; the busy timeout makes a locked file wait up to 5000 ms before a
    // statement fails.
    Ligacao(const QString &ficheiro, bool soLeitura)
        : m_nome(u"historico-" + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        db.setDatabaseName(ficheiro);
        db.setConnectOptions(soLeitura
                                 ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                 : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        // A failed open is not raised here; callers check aberta() and report erro().
        m_aberta = db.open();
        if (!m_aberta)
            m_erro = db.lastError().text();
    }
    ~Ligacao()
    {
        // Cached queries are dropped first and the database handle leaves scope before
        // removeDatabase, so nothing still uses the connection when it is removed.
        m_consultas.clear();
        {
            QSqlDatabase db = QSqlDatabase::database(m_nome, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_nome);
    }
    Ligacao(const Ligacao &) = delete;
    Ligacao &operator=(const Ligacao &) = delete;

    bool aberta() const { return m_aberta; }
    const QString &erro() const { return m_erro; }
    // Looks the connection up by name without opening it.
    QSqlDatabase bd() const { return QSqlDatabase::database(m_nome, false); }

    // Runs one statement with its values bound; raises the database's text.
    QSqlQuery &executa(const QString &texto, const QVariantList &valores = {})
    {
        // Prepared queries are cached by statement text; one that fails to prepare is removed
        // again, so the next call prepares it afresh.
        auto consulta = m_consultas.find(texto);
        if (consulta == m_consultas.end()) {
            consulta = m_consultas.insert(texto, QSqlQuery(bd()));
            consulta->setForwardOnly(true);
            if (!consulta->prepare(texto)) {
                const QString erro = consulta->lastError().text();
                m_consultas.erase(consulta);
                throw QrxError(erros::FalhaGeral, Origem, erro);
            }
        }
        // Values are bound by position, in the order of the ? markers.
        for (qsizetype i = 0; i < valores.size(); ++i)
            consulta->bindValue(int(i), valores.at(i));
        if (!consulta->exec())
            throw QrxError(erros::FalhaGeral, Origem, consulta->lastError().text());
        // The query returned belongs to the cache and is reused by the next call with the same
        // text.
        return *consulta;
    }
    qint64 versao()
    {
        // A file without a schema reports 0.
        QSqlQuery &q = executa(QStringLiteral("PRAGMA user_version"));
        const qint64 v = q.next() ? q.value(0).toLongLong() : 0;
        q.finish();
        return v;
    }

private:
    QString m_nome;
    bool m_aberta = false;
    QString m_erro;
    QHash<QString, QSqlQuery> m_consultas;
};

// The journal of one run in the file.
class DiarioHistorico : public DiarioExecucao {
public:
    // Nothing is opened here; prepara opens the file at inicia.
    DiarioHistorico(QString ficheiro, Interaccao &avisos)
        : m_ficheiro(std::move(ficheiro)), m_avisos(avisos)
    {
    }
    // The journal of a run already there: what is told now joins it (a delivery made again).
    DiarioHistorico(QString ficheiro, Interaccao &avisos, qint64 execucao)
        : DiarioHistorico(std::move(ficheiro), avisos)
    {
        // The run is joined only when the journal opens; otherwise m_execucao stays at -1 and
        // every later call is ignored.
        if (prepara()) {
            m_execucao = execucao;
            m_execucaoDosFicheiros = execucao;
            m_desdeGravacao.start();
        }
    }

    // -1 before inicia, after termina and once the journal has failed.
    qint64 numeroExecucao() const override { return activo() ? m_execucao : -1; }

    void pedidoEntrega(const EntregaRegistada &pedido) override
    {
        // A typed null string is stored as SQL NULL.
        const QVariant nulo(QMetaType(QMetaType::QString));
        const PedidoEntrega &p = pedido.pedido;
        // Email fields are kept only for an email delivery; for other modes those columns stay
        // NULL.
        const bool email = p.modo == PedidoEntrega::Modo::Email;
        const auto seEmail = [&](const QString &v) { return email ? QVariant(v) : nulo; };
        insere(PedidosEntrega,
               {textoProtocolo(p.modo),
                pedido.ficheiroConfiguracao.isEmpty()
                    ? nulo
                    : QVariant(QDir::toNativeSeparators(
                        QFileInfo(pedido.ficheiroConfiguracao).absoluteFilePath())),
                seEmail(p.email.de), seEmail(p.email.para), seEmail(p.email.assunto),
                seEmail(p.email.corpo), seEmail(p.email.textoEnviado),
                seEmail(p.email.textoNaoEnviado)});
        // One row per file of the request, numbered by its position in ficheiros(), with 1 or 0
        // for whether it is sent or opened and its SHA-256 text when one was recorded.
        const QStringList todos = pedido.ficheiros();
        for (qsizetype i = 0; i < todos.size(); ++i) {
            const QString &caminho = todos.at(i);
            const QByteArray resumo = pedido.sha256.value(caminho);
            insere(PedidosEntregaFicheiros,
                   {qint64(i), QDir::toNativeSeparators(caminho),
                    resumo.isEmpty() ? nulo : QVariant(QString::fromLatin1(resumo)),
                    p.ficheiros.contains(caminho) ? 1 : 0, p.abrir.contains(caminho) ? 1 : 0});
        }
    }
    // faz does nothing once the journal has failed, and grava returns at once when termina already
    // wrote everything.
    ~DiarioHistorico() override
    {
        // What was told so far stays; a run never ended shows as unfinished.
        faz([this] { grava(); });
    }

    void inicia(const Inicio &i) override
    {
        // A second inicia, or one on a resumed run, is ignored.
        if (m_execucao >= 0 || !prepara())
            return;
        faz([&] {
            // The run row is inserted at once, outside any transaction, so it is committed alone
            // and its id is known before any row is buffered.
            QSqlQuery &q = m_ligacao->executa(
                QStringLiteral(
                    "INSERT INTO execucoes (inicio, programa, posto, utilizador, tipo,"
                    " texto_tipo, configuracao, pasta, primeiro_dia, ultimo_dia, seleccao)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {momento(i.momento), i.programa, QSysInfo::machineHostName(), utilizador(), i.tipo,
                 TextoTipoExportacao(i.tipo),
                 i.ficheiroConfiguracao.isEmpty()
                     ? QString()
                     : QDir::toNativeSeparators(
                         QFileInfo(i.ficheiroConfiguracao).absoluteFilePath()),
                 QDir::toNativeSeparators(i.pasta), dia(i.primeiroDia), dia(i.ultimoDia),
                 i.seleccao});
            // The new row's id becomes the run number every buffered row begins with.
            m_execucao = q.lastInsertId().toLongLong();
            m_execucaoDosFicheiros = m_execucao;
            // The start stands alone: a run that dies from here on shows as unfinished.
            m_desdeGravacao.start();
        });
    }

    void documentoEscrito(const ChaveDocumento &documento) override
    {
        insere(Documentos, chave(documento));
    }

    void ficheiroColocado(const FicheiroColocado &f) override
    {
        if (!activo())
            return;
        // Files are kept whole rather than as rows: their ids are given only in grava, where their
        // document rows are built too.
        m_ficheirosPendentes.append(f);
        faz([this] { talvezGrave(); });
    }

    void documentoMarcado(const ChaveDocumento &documento, const QString &coluna,
                          const QString &valor) override
    {
        // The mark is stored under the document's key followed by the column and value.
        insere(Marcas, chave(documento) + QVariantList{coluna, valor});
    }

    void numeroProcesso(const NumeroProcesso &numero) override
    {
        insere(Processos, chave(numero.documento) + QVariantList{numero.numero});
    }

    void entrega(const ResultadoEntrega &e) override
    {
        const QVariant nulo(QMetaType(QMetaType::QString));
        // A delivery that failed is one of the run's failures, beside its documents'.
        if (e.estado == ResultadoEntrega::Estado::Falhou) {
            // textoModoEntrega gives the wording of the mode; when it is empty the generic opening
            // is used.
            const QString modo = textoModoEntrega(e.modo);
            const QString inicio = modo.isEmpty() ? QStringLiteral("A entrega falhou: ")
                                                  : QString(u"O envio por " + modo + u" falhou: ");
            // The failure row has no document key.
            insere(Falhas, chave(std::nullopt) + QVariantList{QString(inicio + e.mensagem)});
        }
        // A delivery that sent no files still leaves one row, its file columns null.
        if (e.envios.isEmpty()) {
            insere(Entregas,
                   {textoProtocolo(e.modo), textoEntrega(e.estado), nulo, nulo,
                    QVariant(QMetaType(QMetaType::LongLong)), nulo, e.mensagem});
            return;
        }
        // One row per file sent; a negative remote size is stored as NULL.
        for (const EnvioFicheiro &envio : e.envios)
            insere(Entregas,
                   {textoProtocolo(e.modo), textoEntrega(e.estado),
                    QDir::toNativeSeparators(envio.ficheiro), envio.remoto,
                    envio.tamanhoRemoto >= 0 ? QVariant(envio.tamanhoRemoto)
                                             : QVariant(QMetaType(QMetaType::LongLong)),
                    envio.resposta, e.mensagem});
    }

    void falha(const std::optional<ChaveDocumento> &documento, const QString &mensagem) override
    {
        insere(Falhas, chave(documento) + QVariantList{mensagem});
    }

    void termina(ResultadoExportacao::Fim fim, const QDateTime &m) override
    {
        if (!activo())
            return;
        // Parameters of the closing UPDATE in the order of its markers: end moment, state text,
        // run number.
        m_fim = QVariantList{momento(m), textoFim(fim), m_execucao};
        faz([this] { grava(); });
        // Cleared after the write so later calls are ignored; the write has already used the
        // number held in m_fim and in the buffered rows.
        m_execucao = -1;
    }

private:
    // The tables a run adds rows to, in the order they are written.
    enum Tabela {
        Documentos,
        Ficheiros,
        FicheirosDocumentos,
        Marcas,
        Processos,
        Entregas,
        Falhas,
        PedidosEntrega,
        PedidosEntregaFicheiros,
        // The count of tables, sizing m_linhas and the definitions.
        Tabelas
    };
    struct DefinicaoTabela {
        QLatin1StringView cabecalho; // "name (columns)"
        // Values one buffered row takes, its leading run number or file id included; escreveLinhas
        // divides each list by it.
        int colunas;
    };
    static const DefinicaoTabela &definicao(Tabela t)
    {
        static const std::array<DefinicaoTabela, Tabelas> definicoes{{
            {QLatin1StringView("documentos (execucao, tipo, serie, numero, ano)"), 5},
            {QLatin1StringView("ficheiros (id, execucao, caminho, tamanho, sha256)"), 5},
            {QLatin1StringView("ficheiros_documentos (ficheiro, tipo, serie, numero, ano)"), 5},
            {QLatin1StringView("marcas (execucao, tipo, serie, numero, ano, coluna, valor)"), 7},
            {QLatin1StringView("processos (execucao, tipo, serie, numero, ano, processo)"), 6},
            {QLatin1StringView(
                 "entregas (execucao, protocolo, estado, ficheiro, remoto, tamanho_remoto,"
                 " resposta, mensagem)"),
             8},
            {QLatin1StringView("falhas (execucao, tipo, serie, numero, ano, mensagem)"), 6},
            {QLatin1StringView(
                 "pedidos_entrega (execucao, protocolo, configuracao, de, para, assunto, corpo,"
                 " texto_enviado, texto_nao_enviado)"),
             9},
            {QLatin1StringView(
                 "pedidos_entrega_ficheiros (execucao, ordem, caminho, sha256, enviar, abrir)"),
             6},
        }};
        // Indexed by the enum, so the entries must follow the enum's order.
        return definicoes[std::size_t(t)];
    }

    // Rows are recorded only while the journal has not failed and a run is open.
    bool activo() const { return m_activo && m_execucao >= 0; }

    // A row of the run (its number goes first), written with the next ones.
    void insere(Tabela tabela, const QVariantList &valores)
    {
        if (!activo())
            return;
        QVariantList &linhas = m_linhas[std::size_t(tabela)];
        // The row is flattened into the table's single list: run number first, then its values.
        linhas.append(m_execucao);
        linhas.append(valores);
        // Writes everything buffered if the interval has passed since the last write.
        faz([this] { talvezGrave(); });
    }

    // Rows of one table, many to a statement: a statement's cost, not a row's, is what counts.
    void escreveLinhas(Tabela tabela, const QVariantList &valores)
    {
        const DefinicaoTabela &t = definicao(tabela);
        // Rows per INSERT so that no statement binds more than 999 values: 5 columns give 199 rows
        // (995 values), so 450 rows go as statements of 199, 199 and 52.
        const qsizetype porInstrucao =
            qMax(1, 999 / t.colunas); // the oldest SQLite's limit of values
        const QString linha = u'(' + QStringList(t.colunas, QStringLiteral("?")).join(u',') + u')';
        // The list holds whole rows only, so integer division gives their count; an empty list
        // writes nothing.
        const qsizetype linhas = valores.size() / t.colunas;
        for (qsizetype primeira = 0; primeira < linhas; primeira += porInstrucao) {
            const qsizetype quantas = qMin(porInstrucao, linhas - primeira);
            const QString texto = u"INSERT INTO " + QString(t.cabecalho) + u" VALUES "
                + QStringList(quantas, linha).join(u',');
            m_ligacao->executa(texto, valores.mid(primeira * t.colunas, quantas * t.colunas));
        }
    }

    // Runs a step; a failure is told once and the journal keeps nothing more.
    template <class Passo>
    void faz(Passo passo)
    {
        // Once failed, or without a connection, steps are skipped silently.
        if (!m_activo || !m_ligacao)
            return;
        try {
            passo();
        } catch (const QrxError &erro) {
            // Only QrxError is caught; executa raises every database error as one.
            falhou(erro.descricao());
        }
    }

    void falhou(const QString &texto)
    {
        // Warns only once, as the flag is cleared before anything else.
        if (!m_activo)
            return;
        m_activo = false;
        m_avisos.mensagem(
            QStringLiteral("O histórico das exportações (\"%1\") não pôde ser gravado: %2. "
                           "A exportação continua.")
                .arg(QDir::toNativeSeparators(m_ficheiro), texto),
            Interaccao::Icone::Aviso, tituloPrograma());
        // A transaction opened by grava is rolled back so its partial rows are not kept.
        if (m_ligacao && m_emTransaccao) {
            try {
                m_ligacao->executa(QStringLiteral("ROLLBACK"));
            } catch (const QrxError &) {
                // Gone with the connection all the same.
            }
        }
        m_emTransaccao = false;
        // Pending rows, files and end are dropped and the connection closed; the journal stays
        // silent for the rest of the run.
        for (QVariantList &l : m_linhas)
            l.clear();
        m_ficheirosPendentes.clear();
        m_fim.reset();
        m_ligacao.reset();
    }

    // Opens the file and brings its schema up to this version; false after the warning.
    bool prepara()
    {
        // A failed journal has nothing to open, and an open one nothing to do.
        if (!m_activo)
            return false;
        if (m_ligacao)
            return true;
        const QString pasta = QFileInfo(m_ficheiro).absolutePath();
        // The journal's folder is created when missing.
        if (!QDir().mkpath(pasta)) {
            falhou(QStringLiteral("a pasta \"%1\" não pode ser criada")
                       .arg(QDir::toNativeSeparators(pasta)));
            return false;
        }
        m_ligacao = std::make_unique<Ligacao>(m_ficheiro, false);
        if (!m_ligacao->aberta()) {
            falhou(m_ligacao->erro());
            return false;
        }
        faz([this] {
            // Runs of two programs may write at once; a commit then costs no wait on the disk.
            m_ligacao->executa(QStringLiteral("PRAGMA journal_mode = WAL")).finish();
            m_ligacao->executa(QStringLiteral("PRAGMA synchronous = NORMAL")).finish();
            // Read first without a lock, so an up-to-date file takes no write lock.
            qint64 versao = m_ligacao->versao();
            if (versao < HistoricoExportacoes::VersaoEsquema) {
                // The write lock is taken before the version is read again, so two programs
                // starting together do not both run the same steps.
                m_ligacao->executa(QStringLiteral("BEGIN IMMEDIATE"));
                versao = m_ligacao->versao(); // another program may have made it meanwhile
                // Each missing step runs in order: from version v, entries v onward.
                for (qint64 v = versao; v < HistoricoExportacoes::VersaoEsquema; ++v)
                    for (const QString &passo : passosEsquema().at(v))
                        m_ligacao->executa(passo);
                // The new version is committed in the same transaction as the steps.
                m_ligacao->executa(QStringLiteral("PRAGMA user_version = %1")
                                       .arg(HistoricoExportacoes::VersaoEsquema));
                m_ligacao->executa(QStringLiteral("COMMIT"));
            } else if (versao > HistoricoExportacoes::VersaoEsquema) {
                throw QrxError(
                    erros::FalhaGeral, Origem,
                    QStringLiteral(
                        "o ficheiro é de uma versão mais recente do programa (esquema %1)")
                        .arg(versao));
            }
        });
        // False when a step inside faz failed and disabled the journal.
        return m_activo;
    }

    // What was told since the last time, in one short transaction: the journal is locked only
    // while it is written, so runs of two programs write to it side by side.
    void grava()
    {
        // No connection, or nothing pending and no end to write, means no transaction at all.
        const bool linhas = std::any_of(m_linhas.cbegin(), m_linhas.cend(),
                                        [](const QVariantList &l) { return !l.isEmpty(); });
        if (!m_ligacao || (!linhas && m_ficheirosPendentes.isEmpty() && !m_fim))
            return;
        // The write lock is taken at the start, so the highest file id read next cannot change
        // before the new ids are inserted.
        m_ligacao->executa(QStringLiteral("BEGIN IMMEDIATE"));
        m_emTransaccao = true;
        if (!m_ficheirosPendentes.isEmpty()) {
            // The files' numbers are given here, so that their documents go in with them.
            QSqlQuery &q =
                m_ligacao->executa(QStringLiteral("SELECT IFNULL(MAX(id), 0) FROM ficheiros"));
            // New ids continue from the highest: with 41 there, two pending files get 42 and 43,
            // and each file's document rows carry its id.
            qint64 id = q.next() ? q.value(0).toLongLong() : 0;
            q.finish();
            QVariantList &ficheiros = m_linhas[Ficheiros];
            QVariantList &documentos = m_linhas[FicheirosDocumentos];
            for (const FicheiroColocado &f : std::as_const(m_ficheirosPendentes)) {
                // m_execucaoDosFicheiros supplies the run number, as file rows are built here
                // rather than through insere.
                ficheiros +=
                    QVariantList{++id, m_execucaoDosFicheiros, QDir::toNativeSeparators(f.caminho),
                                 f.tamanho, QString::fromLatin1(f.sha256)};
                for (const ChaveDocumento &d : f.documentos)
                    documentos += QVariantList{id} + chave(d);
            }
        }
        // Tables are written in the enum's order, so files precede the document rows that refer to
        // them.
        for (int t = 0; t < Tabelas; ++t)
            escreveLinhas(Tabela(t), m_linhas[std::size_t(t)]);
        // The end goes in the same transaction as the last rows.
        if (m_fim)
            m_ligacao->executa(
                QStringLiteral("UPDATE execucoes SET fim = ?, estado = ? WHERE id = ?"), *m_fim);
        m_ligacao->executa(QStringLiteral("COMMIT"));
        m_emTransaccao = false;
        // Buffers are cleared only after the commit succeeded; on failure falhou discards them.
        for (QVariantList &l : m_linhas)
            l.clear();
        m_ficheirosPendentes.clear();
        m_fim.reset();
        // Restarting the timer makes the next write wait a full interval.
        m_desdeGravacao.start();
    }

    void talvezGrave()
    {
        // Rows told within an interval of the last write wait for a later call, termina or the
        // destructor.
        if (m_desdeGravacao.elapsed() >= IntervaloGravacao)
            grava();
    }

    QString m_ficheiro;
    Interaccao &m_avisos;
    std::unique_ptr<Ligacao> m_ligacao;
    bool m_activo = true;
    bool m_emTransaccao = false;
    // -1 until inicia or a resumed run's number is set; termina sets it back to -1.
    qint64 m_execucao = -1;
    QElapsedTimer m_desdeGravacao;
    // Told, not yet written.
    std::array<QVariantList, Tabelas> m_linhas;
    QList<FicheiroColocado> m_ficheirosPendentes;
    // Run number for file rows, set with m_execucao but left alone by termina.
    qint64 m_execucaoDosFicheiros = -1;
    // Set by termina; while present, grava writes the end.
    std::optional<QVariantList> m_fim;
};

// A list with these fields, open and empty.
Recordset lista(std::initializer_list<std::pair<QString, QMetaType::Type>> campos)
{
    Recordset r;
    for (const auto &[nome, tipo] : campos)
        r.appendField(nome, tipo);
    r.open();
    return r;
}

// Appends one record, values assigned by position in the field order given to lista.
void acrescenta(Recordset &r, const QVariantList &valores)
{
    r.addNew();
    for (qsizetype i = 0; i < valores.size(); ++i)
        r.setValue(int(i), valores.at(i));
    r.update();
}

// Reads back what momento stored; NULL gives an invalid moment.
QDateTime momentoDe(const QVariant &v)
{
    return v.isNull() ? QDateTime() : QDateTime::fromString(v.toString(), FormatoMomento);
}

QDate diaDe(const QVariant &v)
{
    return v.isNull() ? QDate() : QDate::fromString(v.toString(), Qt::ISODate);
}

// Reads with a connection of its own; a journal not made yet reads as empty.
template <class Leitura>
void le(const QString &ficheiro, Leitura leitura)
{
    // A missing file is not created, and the caller's Recordset stays empty.
    if (!QFileInfo::exists(ficheiro))
        return;
    // Opened read-only, so reading does not change the journal.
    Ligacao ligacao(ficheiro, true);
    // Every read error is raised with the journal's path.
    const auto falha = [&](const QString &texto) {
        throw QrxError(erros::FalhaGeral, Origem,
                       QStringLiteral("O histórico das exportações \"%1\" não pode ser lido: %2")
                           .arg(QDir::toNativeSeparators(ficheiro), texto));
    };
    if (!ligacao.aberta())
        falha(ligacao.erro());
    try {
        if (ligacao.versao() == 0)
            return; // made but never written to
        leitura(ligacao);
    } catch (const QrxError &erro) {
        // An error from the reading itself is raised again with the path.
        falha(erro.descricao());
    }
}

// Expects tipo, serie, numero, ano from primeira on; the key takes numero before serie, hence +2
// and +1. A null tipo, as for a failure of the whole run, gives an empty text.
QString textoDocumento(const QSqlQuery &q, int primeira)
{
    if (q.value(primeira).isNull())
        return QString();
    return ChaveDocumento{q.value(primeira).toString(), q.value(primeira + 2).toLongLong(),
                          q.value(primeira + 1).toInt(), q.value(primeira + 3).toInt()}
        .texto();
}

} // namespace

HistoricoExportacoes::HistoricoExportacoes(QString ficheiro) : m_ficheiro(std::move(ficheiro)) {}

QString HistoricoExportacoes::ficheiroPorOmissao()
{
    // historico.db in the application's writable data folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("historico.db"));
}

std::unique_ptr<DiarioExecucao> HistoricoExportacoes::novaExecucao(Interaccao &avisos) const
{
    return std::make_unique<DiarioHistorico>(m_ficheiro, avisos);
}

std::unique_ptr<DiarioExecucao> HistoricoExportacoes::retomaExecucao(qint64 execucao,
                                                                     Interaccao &avisos) const
{
    return std::make_unique<DiarioHistorico>(m_ficheiro, avisos, execucao);
}

std::optional<EntregaRegistada> HistoricoExportacoes::entregaRegistada(qint64 execucao) const
{
    std::optional<EntregaRegistada> registada;
    le(m_ficheiro, [&](Ligacao &ligacao) {
        if (ligacao.versao() < 2)
            return; // a journal of before deliveries were kept
        // Only the latest request of the run is read, the one with the highest rowid.
        QSqlQuery &p = ligacao.executa(
            QStringLiteral(
                "SELECT protocolo, configuracao, de, para, assunto, corpo, texto_enviado,"
                " texto_nao_enviado FROM pedidos_entrega WHERE execucao = ?"
                " ORDER BY rowid DESC LIMIT 1"),
            {execucao});
        if (!p.next())
            return;
        EntregaRegistada r;
        r.execucao = execucao;
        const std::optional<PedidoEntrega::Modo> modo = modoDoProtocolo(p.value(0).toString());
        // An unknown protocol text reads as Nenhuma.
        r.pedido.modo = modo.value_or(PedidoEntrega::Modo::Nenhuma);
        r.ficheiroConfiguracao = QDir::fromNativeSeparators(p.value(1).toString());
        r.pedido.email = {p.value(2).toString(), p.value(3).toString(), p.value(4).toString(),
                          p.value(5).toString(), p.value(6).toString(), p.value(7).toString()};
        p.finish();
        QSqlQuery &f = ligacao.executa(
            QStringLiteral("SELECT caminho, sha256, enviar, abrir FROM pedidos_entrega_ficheiros"
                           " WHERE execucao = ? ORDER BY ordem"),
            {execucao});
        while (f.next()) {
            const QString caminho = QDir::fromNativeSeparators(f.value(0).toString());
            // A file without a recorded SHA-256 gets no entry in r.sha256.
            if (!f.value(1).isNull())
                r.sha256.insert(caminho, f.value(1).toString().toLatin1());
            if (f.value(2).toInt() != 0)
                r.pedido.ficheiros.append(caminho);
            if (f.value(3).toInt() != 0)
                r.pedido.abrir.append(caminho);
        }
        f.finish();
        QSqlQuery &e = ligacao.executa(
            QStringLiteral(
                "SELECT estado FROM entregas WHERE execucao = ? ORDER BY rowid DESC LIMIT 1"),
            {execucao});
        // Done means the latest delivery row exists and is not Falhou; a run without a delivery
        // row reads as not done.
        r.feita =
            e.next() && e.value(0).toString() != textoEntrega(ResultadoEntrega::Estado::Falhou);
        e.finish();
        registada = std::move(r);
    });
    return registada;
}

// Display text, with accents, unlike the stored text of textoFim.
QString HistoricoExportacoes::textoEstado(std::optional<ResultadoExportacao::Fim> fim)
{
    if (!fim)
        return QStringLiteral("Por terminar");
    switch (*fim) {
    case ResultadoExportacao::Fim::Concluida: return QStringLiteral("Concluída");
    case ResultadoExportacao::Fim::ComFalhas: return QStringLiteral("Com falhas");
    case ResultadoExportacao::Fim::Interrompida: return QStringLiteral("Interrompida");
    }
    return QString();
}

HistoricoExportacoes::EstadoFicheiro HistoricoExportacoes::verificaFicheiro(const QString &caminho,
                                                                            const QString &sha256)
{
    QFile ficheiro(caminho);
    // A file that cannot be opened or read counts as missing.
    if (!ficheiro.open(QIODevice::ReadOnly))
        return EstadoFicheiro::EmFalta;
    QCryptographicHash resumo(QCryptographicHash::Sha256);
    if (!resumo.addData(&ficheiro))
        return EstadoFicheiro::EmFalta;
    // The hex digest is compared with the recorded one ignoring case.
    return QString::fromLatin1(resumo.result().toHex()).compare(sha256, Qt::CaseInsensitive) == 0
        ? EstadoFicheiro::Igual
        : EstadoFicheiro::Alterado;
}

QString HistoricoExportacoes::textoVerificacao(EstadoFicheiro estado)
{
    switch (estado) {
    case EstadoFicheiro::Igual: return QStringLiteral("igual ao enviado");
    case EstadoFicheiro::Alterado: return QStringLiteral("alterado desde o envio");
    case EstadoFicheiro::EmFalta: return QStringLiteral("já não existe");
    }
    return QString();
}

Recordset HistoricoExportacoes::execucoes(const FiltroHistorico &filtro) const
{
    using T = QMetaType::Type;
    Recordset r = lista({{QStringLiteral("execucao"), T::LongLong},
                         {QStringLiteral("inicio"), T::QDateTime},
                         {QStringLiteral("fim"), T::QDateTime},
                         {QStringLiteral("estado"), T::QString},
                         {QStringLiteral("programa"), T::QString},
                         {QStringLiteral("posto"), T::QString},
                         {QStringLiteral("utilizador"), T::QString},
                         {QStringLiteral("tipo"), T::Int},
                         {QStringLiteral("texto_tipo"), T::QString},
                         {QStringLiteral("configuracao"), T::QString},
                         {QStringLiteral("pasta"), T::QString},
                         {QStringLiteral("primeiro_dia"), T::QDate},
                         {QStringLiteral("ultimo_dia"), T::QDate},
                         {QStringLiteral("seleccao"), T::QString},
                         {QStringLiteral("documentos"), T::LongLong},
                         {QStringLiteral("ficheiros"), T::LongLong},
                         {QStringLiteral("falhas"), T::LongLong}});
    le(m_ficheiro, [&](Ligacao &ligacao) {
        // Counts of documents, files and failures come from correlated subqueries; WHERE 1 = 1
        // lets each filter below be appended with AND.
        QString texto = QStringLiteral(
            "SELECT e.id, e.inicio, e.fim, e.estado, e.programa, e.posto, e.utilizador, e.tipo,"
            " e.texto_tipo, e.configuracao, e.pasta, e.primeiro_dia, e.ultimo_dia, e.seleccao,"
            " (SELECT COUNT(*) FROM documentos d WHERE d.execucao = e.id),"
            " (SELECT COUNT(*) FROM ficheiros f WHERE f.execucao = e.id),"
            " (SELECT COUNT(*) FROM falhas x WHERE x.execucao = e.id)"
            " FROM execucoes e WHERE 1 = 1");
        QVariantList valores;
        // A day is a range: from its 00:00:00 to before the next day.
        if (filtro.desde.isValid()) {
            texto += QStringLiteral(" AND e.inicio >= ?");
            valores.append(momento(filtro.desde.startOfDay()));
        }
        if (filtro.ate.isValid()) {
            texto += QStringLiteral(" AND e.inicio < ?");
            // The last day is included by comparing with the start of the next day, so a run
            // started at 23:59:59 on it still matches.
            valores.append(momento(filtro.ate.addDays(1).startOfDay()));
        }
        if (filtro.tipo) {
            texto += QStringLiteral(" AND e.tipo = ?");
            valores.append(*filtro.tipo);
        }
        // Keeps only runs that wrote that document.
        if (filtro.documento) {
            texto +=
                QStringLiteral(" AND EXISTS (SELECT 1 FROM documentos d WHERE d.execucao = e.id"
                               " AND d.tipo = ? AND d.serie = ? AND d.numero = ? AND d.ano = ?)");
            valores += chave(*filtro.documento);
        }
        // Newest first; id breaks ties between runs started in the same second.
        texto += QStringLiteral(" ORDER BY e.inicio DESC, e.id DESC");
        QSqlQuery &q = ligacao.executa(texto, valores);
        while (q.next()) {
            // Values follow the field order given to lista; the state goes through fimDoTexto and
            // textoEstado, so an unset state reads "Por terminar".
            acrescenta(r,
                       {q.value(0).toLongLong(), momentoDe(q.value(1)), momentoDe(q.value(2)),
                        textoEstado(fimDoTexto(q.value(3).toString())), q.value(4), q.value(5),
                        q.value(6), q.value(7).toInt(), q.value(8), q.value(9), q.value(10),
                        diaDe(q.value(11)), diaDe(q.value(12)), q.value(13),
                        q.value(14).toLongLong(), q.value(15).toLongLong(),
                        q.value(16).toLongLong()});
        }
    });
    r.moveFirst();
    return r;
}

Recordset HistoricoExportacoes::envios(const ChaveDocumento &documento, const QDate &desde) const
{
    using T = QMetaType::Type;
    Recordset r = lista({{QStringLiteral("execucao"), T::LongLong},
                         {QStringLiteral("inicio"), T::QDateTime},
                         {QStringLiteral("estado"), T::QString},
                         {QStringLiteral("tipo"), T::Int},
                         {QStringLiteral("documento"), T::QString},
                         {QStringLiteral("ficheiro"), T::QString},
                         {QStringLiteral("tamanho"), T::LongLong},
                         {QStringLiteral("sha256"), T::QString},
                         {QStringLiteral("marca"), T::QString},
                         {QStringLiteral("processo"), T::QString}});
    le(m_ficheiro, [&](Ligacao &ligacao) {
        // One row per run that wrote the document and per file of that run holding it; the left
        // join keeps a run whose document is in no file, with its file columns null.
        QString texto = QStringLiteral(
            "SELECT e.id, e.inicio, e.estado, e.tipo, f.caminho, f.tamanho, f.sha256,"
            " (SELECT m.valor FROM marcas m WHERE m.execucao = e.id AND m.tipo = d.tipo"
            "  AND m.serie = d.serie AND m.numero = d.numero AND m.ano = d.ano),"
            " (SELECT p.processo FROM processos p WHERE p.execucao = e.id AND p.tipo = d.tipo"
            "  AND p.serie = d.serie AND p.numero = d.numero AND p.ano = d.ano)"
            " FROM documentos d JOIN execucoes e ON e.id = d.execucao"
            " LEFT JOIN (ficheiros_documentos fd JOIN ficheiros f ON f.id = fd.ficheiro)"
            "  ON f.execucao = e.id AND fd.tipo = d.tipo AND fd.serie = d.serie"
            "  AND fd.numero = d.numero AND fd.ano = d.ano"
            " WHERE d.tipo = ? AND d.serie = ? AND d.numero = ? AND d.ano = ?");
        QVariantList valores = chave(documento);
        if (desde.isValid()) {
            texto += QStringLiteral(" AND e.inicio >= ?");
            valores.append(momento(desde.startOfDay()));
        }
        // f.id keeps a run's files in the order they were placed.
        texto += QStringLiteral(" ORDER BY e.inicio DESC, e.id DESC, f.id");
        QSqlQuery &q = ligacao.executa(texto, valores);
        while (q.next()) {
            acrescenta(r,
                       {q.value(0).toLongLong(), momentoDe(q.value(1)),
                        textoEstado(fimDoTexto(q.value(2).toString())), q.value(3).toInt(),
                        documento.texto(), q.value(4), q.value(5), q.value(6), q.value(7),
                        q.value(8)});
        }
    });
    r.moveFirst();
    return r;
}

Recordset HistoricoExportacoes::documentos(qint64 execucao) const
{
    using T = QMetaType::Type;
    Recordset r = lista({{QStringLiteral("documento"), T::QString},
                         {QStringLiteral("tipo_documento"), T::QString},
                         {QStringLiteral("serie"), T::Int},
                         {QStringLiteral("numero"), T::LongLong},
                         {QStringLiteral("ano"), T::Int},
                         {QStringLiteral("ficheiros"), T::QString},
                         {QStringLiteral("marca"), T::QString},
                         {QStringLiteral("processo"), T::QString}});
    le(m_ficheiro, [&](Ligacao &ligacao) {
        // Every file of the run holding the document is joined into one text with "; ", null when
        // there is none.
        QSqlQuery &q = ligacao.executa(
            QStringLiteral(
                "SELECT d.tipo, d.serie, d.numero, d.ano,"
                " (SELECT group_concat(f.caminho, '; ') FROM ficheiros_documentos fd"
                "  JOIN ficheiros f ON f.id = fd.ficheiro WHERE f.execucao = d.execucao"
                "  AND fd.tipo = d.tipo AND fd.serie = d.serie AND fd.numero = d.numero AND fd.ano "
                "= d.ano),"
                " (SELECT m.valor FROM marcas m WHERE m.execucao = d.execucao AND m.tipo = d.tipo"
                "  AND m.serie = d.serie AND m.numero = d.numero AND m.ano = d.ano),"
                " (SELECT p.processo FROM processos p WHERE p.execucao = d.execucao AND p.tipo = "
                "d.tipo"
                "  AND p.serie = d.serie AND p.numero = d.numero AND p.ano = d.ano)"
                " FROM documentos d WHERE d.execucao = ? ORDER BY d.rowid"),
            {execucao});
        while (q.next())
            acrescenta(r,
                       {textoDocumento(q, 0), q.value(0), q.value(1).toInt(),
                        q.value(2).toLongLong(), q.value(3).toInt(), q.value(4), q.value(5),
                        q.value(6)});
    });
    r.moveFirst();
    return r;
}

Recordset HistoricoExportacoes::ficheiros(qint64 execucao) const
{
    using T = QMetaType::Type;
    Recordset r = lista({{QStringLiteral("ficheiro"), T::QString},
                         {QStringLiteral("tamanho"), T::LongLong},
                         {QStringLiteral("sha256"), T::QString},
                         {QStringLiteral("documentos"), T::LongLong}});
    le(m_ficheiro, [&](Ligacao &ligacao) {
        // Each file of the run with the count of documents it holds, in the order placed.
        QSqlQuery &q = ligacao.executa(
            QStringLiteral(
                "SELECT f.caminho, f.tamanho, f.sha256,"
                " (SELECT COUNT(*) FROM ficheiros_documentos fd WHERE fd.ficheiro = f.id)"
                " FROM ficheiros f WHERE f.execucao = ? ORDER BY f.id"),
            {execucao});
        while (q.next())
            acrescenta(r,
                       {q.value(0), q.value(1).toLongLong(), q.value(2), q.value(3).toLongLong()});
    });
    r.moveFirst();
    return r;
}

Recordset HistoricoExportacoes::entregas(qint64 execucao) const
{
    using T = QMetaType::Type;
    Recordset r = lista({{QStringLiteral("protocolo"), T::QString},
                         {QStringLiteral("estado"), T::QString},
                         {QStringLiteral("ficheiro"), T::QString},
                         {QStringLiteral("remoto"), T::QString},
                         {QStringLiteral("tamanho_remoto"), T::LongLong},
                         {QStringLiteral("resposta"), T::QString},
                         {QStringLiteral("mensagem"), T::QString}});
    le(m_ficheiro, [&](Ligacao &ligacao) {
        QSqlQuery &q = ligacao.executa(
            QStringLiteral(
                "SELECT protocolo, estado, ficheiro, remoto, tamanho_remoto, resposta, mensagem"
                " FROM entregas WHERE execucao = ? ORDER BY rowid"),
            {execucao});
        // A null remote size is kept as a typed LongLong null.
        while (q.next())
            acrescenta(r,
                       {q.value(0), q.value(1), q.value(2), q.value(3),
                        q.value(4).isNull() ? QVariant(QMetaType(T::LongLong)) : q.value(4),
                        q.value(5), q.value(6)});
    });
    r.moveFirst();
    return r;
}

Recordset HistoricoExportacoes::falhas(qint64 execucao) const
{
    using T = QMetaType::Type;
    Recordset r = lista(
        {{QStringLiteral("documento"), T::QString}, {QStringLiteral("mensagem"), T::QString}});
    le(m_ficheiro, [&](Ligacao &ligacao) {
        QSqlQuery &q =
            ligacao.executa(QStringLiteral("SELECT tipo, serie, numero, ano, mensagem FROM falhas"
                                           " WHERE execucao = ? ORDER BY rowid"),
                            {execucao});
        // Failures of the whole run have no key and show an empty documento.
        while (q.next())
            acrescenta(r, {textoDocumento(q, 0), q.value(4)});
    });
    r.moveFirst();
    return r;
}

} // namespace qrx
