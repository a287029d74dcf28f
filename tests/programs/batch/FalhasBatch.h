#pragma once

#include <GeradorDemo.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <functional>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

// The batch program under faults: a copy of the demo database and a settings file for each
// case, qrxedi-batch run in a process of its own (a file-size limit, a system call where it is
// killed or stopped), and what the output folder and the database hold afterwards.
namespace qrx::testes {

// The day the demo documents are of.
inline const QDate DiaDemo(2026, 3, 10);

struct ExecucaoBatch {
    int saida = -1;     // exit status; -1 when killed
    bool morto = false; // ended by a signal
    QString normal;
    QString erros;
    QByteArray bytesNormal; // standard output as written (a rehearsal prints the files' bytes)
};

// How a run is disturbed.
struct Perturbacao {
    QString falha;                        // QRX_FALHA of falha_sistema; "" none
    qint64 limiteFicheiro = -1;           // RLIMIT_FSIZE, with SIGXFSZ ignored; -1 none
    std::function<void()> enquantoParado; // with a "para" falha: done while it is stopped
    std::function<void()> enquantoCorre;  // done once it has started (a lock taken, ...)
};

// The demo database and settings files, made once for a test executable.
class ModeloDemo {
public:
    ModeloDemo()
    {
        QVERIFY(m_pasta.isValid());
        GeradorDemo(GeradorDemo::SementePorOmissao, GeradorDemo::LinhasPorOmissao, DiaDemo)
            .gerar(m_pasta.path());
    }
    QString base() const { return m_pasta.filePath(GeradorDemo::nomeBaseDados()); }
    // The demo settings of the type, with the output folder "saida" beside the file.
    QByteArray definicoes(int tipo) const
    {
        QFile f(m_pasta.filePath(
            QStringLiteral("qrxEdi-tipo%1.qrx").arg(tipo, 2, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QByteArray texto;
        for (const QByteArray &linha : f.readAll().split('\n')) {
            if (linha.startsWith("Directoria="))
                texto += "Directoria=saida\r\n";
            else if (!linha.trimmed().isEmpty())
                texto += linha.trimmed() + "\r\n";
        }
        return texto;
    }

private:
    QTemporaryDir m_pasta;
};

// One case: its folder with erp.db, qrxEdi.qrx and the output folder saida/.
class CasoBatch {
public:
    CasoBatch(const ModeloDemo &modelo, int tipo)
    {
        pasta = m_pasta.path();
        base = m_pasta.filePath(GeradorDemo::nomeBaseDados());
        configuracao = m_pasta.filePath(QStringLiteral("qrxEdi.qrx"));
        saida = m_pasta.filePath(QStringLiteral("saida"));
        QFile::copy(modelo.base(), base);
        escreveFicheiro(configuracao, modelo.definicoes(tipo));
        QDir().mkpath(saida);
        QDir().mkpath(m_pasta.filePath(QStringLiteral("outra")));
    }
    ~CasoBatch()
    {
#ifdef Q_OS_LINUX
        if (m_montado)
            ::umount2(QFile::encodeName(saida).constData(), MNT_DETACH);
#endif
    }

    QString pasta, base, configuracao, saida;
    QHash<QString, QString> ambiente; // more environment for the runs

    static void escreveFicheiro(const QString &caminho, const QByteArray &bytes)
    {
        QFile f(caminho);
        QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate)
                     && f.write(bytes) == bytes.size(),
                 qPrintable(caminho));
    }
    static QByteArray le(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray leSaida(const QString &nome) const
    {
        return le(QDir(saida).filePath(nome));
    }
    void escreveSaida(const QString &nome, const QByteArray &bytes) const
    {
        escreveFicheiro(QDir(saida).filePath(nome), bytes);
    }

    // The files in the output folder under their final names / the writer's temporary files.
    QStringList finais() const
    {
        QStringList nomes;
        for (const QString &nome : QDir(saida).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            if (!nome.startsWith(QStringLiteral(".~qrx.")))
                nomes.append(nome);
        }
        return nomes;
    }
    QStringList temporarios() const
    {
        return QDir(saida).entryList({QStringLiteral(".~qrx.*")}, QDir::Files | QDir::Hidden,
                                     QDir::Name);
    }

    // A tmpfs of that size over the output folder; false (and nothing mounted) where this
    // sandbox does not let the test mount one.
    bool montaDiscoPequeno(const QString &tamanho, QString &porque)
    {
#ifdef Q_OS_LINUX
        const QByteArray opcoes = "size=" + tamanho.toLatin1();
        if (::mount("tmpfs", QFile::encodeName(saida).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    opcoes.constData())
            != 0) {
            porque = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        m_montado = true;
        return true;
#else
        porque = QStringLiteral("tmpfs is Linux only");
        return false;
#endif
    }

    // qrxedi-batch --settings qrxEdi.qrx --locale pt_PT [--no-delivery] ARGS, started in another
    // folder than the settings file's (the output folder is relative to the settings file).
    ExecucaoBatch corre(const QStringList &argumentos, const Perturbacao &p = {}) const
    {
        QProcess processo;
        processo.setWorkingDirectory(QDir(pasta).filePath(QStringLiteral("outra")));
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (!p.falha.isEmpty()) {
            ambiente.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QRX_FALHA_SISTEMA));
            ambiente.insert(QStringLiteral("QRX_FALHA"), p.falha);
        }
        for (auto it = this->ambiente.cbegin(); it != this->ambiente.cend(); ++it)
            ambiente.insert(it.key(), it.value());
        processo.setProcessEnvironment(ambiente);
#ifdef Q_OS_LINUX
        if (p.limiteFicheiro >= 0) {
            const rlim_t limite = rlim_t(p.limiteFicheiro);
            processo.setChildProcessModifier([limite] {
                // Past the limit a write fails with EFBIG, as it fails with ENOSPC on a full disk.
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit r{limite, limite};
                ::setrlimit(RLIMIT_FSIZE, &r);
            });
        }
#endif
        processo.start(QStringLiteral(QRX_BATCH_EXE),
                       QStringList{QStringLiteral("--settings"), configuracao,
                                   QStringLiteral("--locale"), QStringLiteral("pt_PT"),
                                   QStringLiteral("--no-delivery")}
                           + argumentos);
        ExecucaoBatch r;
        if (!processo.waitForStarted(30000))
            return r;
        if (p.enquantoCorre)
            p.enquantoCorre();
        bool parou = false;
        QElapsedTimer relogio;
        relogio.start();
        while (!processo.waitForFinished(10) && relogio.elapsed() < 120000) {
            if (p.enquantoParado && !parou && parado(processo.processId())) {
                parou = true;
                p.enquantoParado();
#ifdef Q_OS_LINUX
                ::kill(pid_t(processo.processId()), SIGCONT);
#endif
            }
        }
        if (processo.state() != QProcess::NotRunning) {
            processo.kill();
            processo.waitForFinished();
            return r;
        }
        r.morto = processo.exitStatus() == QProcess::CrashExit;
        r.saida = r.morto ? -1 : processo.exitCode();
        r.bytesNormal = processo.readAllStandardOutput();
        r.normal = QString::fromUtf8(r.bytesNormal);
        r.erros = QString::fromUtf8(processo.readAllStandardError());
        return r;
    }

    // The rows of a query on the database, as a reader opening it afterwards sees them (a
    // journal left by a killed run is rolled back first); each row's columns joined by "/".
    QStringList consulta(const QString &texto, const QString &ficheiro = QString()) const
    {
        QStringList linhas;
        const QString nome = QUuid::createUuid().toString();
        {
            QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            bd.setDatabaseName(ficheiro.isEmpty() ? base : ficheiro);
            if (bd.open()) {
                QSqlQuery q(bd);
                if (q.exec(texto)) {
                    while (q.next()) {
                        QStringList colunas;
                        for (int i = 0; i < q.record().count(); ++i)
                            colunas.append(q.value(i).toString().trimmed());
                        linhas.append(colunas.join(u'/'));
                    }
                } else {
                    linhas.append(QStringLiteral("ERRO: ") + q.lastError().text());
                }
            }
            bd.close();
        }
        QSqlDatabase::removeDatabase(nome);
        return linhas;
    }

private:
    static bool parado(qint64 pid)
    {
        // /proc/PID/stat: "PID (name) STATE ..."
        const QByteArray estado = le(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype fecho = estado.lastIndexOf(')');
        return fecho > 0 && estado.size() > fecho + 2 && estado.at(fecho + 2) == 'T';
    }

    QTemporaryDir m_pasta;
    bool m_montado = false;
};

// Another program holding the database: BEGIN EXCLUSIVE keeps every reader out, BEGIN
// IMMEDIATE only other writers. Released when destroyed.
class BloqueioBase {
public:
    BloqueioBase(const QString &ficheiro, const QString &inicio)
    {
        m_bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        m_bd.setDatabaseName(ficheiro);
        QVERIFY(m_bd.open());
        QSqlQuery q(m_bd);
        QVERIFY2(q.exec(inicio), qPrintable(q.lastError().text()));
    }
    ~BloqueioBase()
    {
        {
            QSqlQuery q(m_bd);
            q.exec(QStringLiteral("ROLLBACK"));
        }
        m_bd.close();
        m_bd = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nome);
    }

private:
    QString m_nome = QUuid::createUuid().toString();
    QSqlDatabase m_bd;
};

// Overwrites the database file's header with garbage; returns what was there.
inline QByteArray estragaCabecalho(const QString &ficheiro)
{
    QFile f(ficheiro);
    if (!f.open(QIODevice::ReadWrite))
        return {};
    const QByteArray antes = f.read(100);
    f.seek(0);
    f.write(QByteArray(100, 'x'));
    f.close();
    return antes;
}

inline void repoeCabecalho(const QString &ficheiro, const QByteArray &cabecalho)
{
    QFile f(ficheiro);
    if (f.open(QIODevice::ReadWrite))
        f.write(cabecalho);
}

} // namespace qrx::testes
