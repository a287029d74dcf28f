#include "PlataformaFicheiros.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qrx::sistema {

namespace {

QByteArray nome(const QString &caminho)
{
    return QFile::encodeName(caminho);
}

// A batch keeps each of its files open (and locked) until it is in place; the usual soft limit
// of 1024 descriptors is far below a run of thousands of documents, the hard limit is not.
bool ergueLimiteDescritores()
{
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur == r.rlim_max)
        return false;
    r.rlim_cur = r.rlim_max;
#ifdef OPEN_MAX
    r.rlim_cur = std::min<rlim_t>(r.rlim_max, OPEN_MAX);
#endif
    return ::setrlimit(RLIMIT_NOFILE, &r) == 0;
}

int abre(const QByteArray &nome, int modo, mode_t permissoes = 0)
{
    int fd = ::open(nome.constData(), modo, permissoes);
    if (fd < 0 && errno == EMFILE && ergueLimiteDescritores())
        fd = ::open(nome.constData(), modo, permissoes);
    return fd;
}

bool mesmoFicheiro(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens without following a link at the name and without blocking on a pipe or a device
// that someone put there; only a regular file is kept.
int abreRegular(const QString &caminho, int modo, Falha &falha)
{
    const int fd = abre(nome(caminho), modo | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        falha = Falha::ultima();
        return -1;
    }
    struct stat info {};
    const bool lido = ::fstat(fd, &info) == 0;
    if (!lido || !S_ISREG(info.st_mode)) {
        falha = lido ? Falha::doSistema(EINVAL) : Falha::ultima();
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool trancaSemEsperar(int fd)
{
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

} // namespace

Falha Falha::doSistema(int codigo)
{
    Falha f;
    f.codigo = codigo;
    switch (codigo) {
    case 0:
        f.causa = Causa::Nenhuma;
        return f;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        f.causa = Causa::DiscoCheio;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        f.causa = Causa::SemPermissao;
        break;
    case ENOENT:
    case ENOTDIR:
        f.causa = Causa::NaoExiste;
        break;
    case EEXIST:
        f.causa = Causa::JaExiste;
        break;
    default:
        f.causa = Causa::Outra;
    }
    f.texto = qt_error_string(codigo);
    return f;
}

Falha Falha::ultima()
{
    return doSistema(errno);
}

Tipo tipoDe(const QString &caminho, Falha *falha)
{
    struct stat info {};
    if (::lstat(nome(caminho).constData(), &info) != 0) {
        if (falha && errno != ENOENT)
            *falha = Falha::ultima();
        return Tipo::Inexistente;
    }
    if (S_ISLNK(info.st_mode))
        return Tipo::Ligacao;
    if (S_ISDIR(info.st_mode))
        return Tipo::Pasta;
    return S_ISREG(info.st_mode) ? Tipo::Regular : Tipo::Outro;
}

bool podeSubstituir(const QString &caminho)
{
    return ::access(nome(caminho).constData(), W_OK) == 0;
}

Descritor::~Descritor()
{
    liberta();
}

Descritor::Descritor(Descritor &&outro) noexcept : m_nativo(outro.m_nativo)
{
    outro.m_nativo = -1;
}

Descritor &Descritor::operator=(Descritor &&outro) noexcept
{
    if (this != &outro) {
        liberta();
        m_nativo = outro.m_nativo;
        outro.m_nativo = -1;
    }
    return *this;
}

void Descritor::liberta()
{
    if (m_nativo >= 0)
        ::close(m_nativo);
    m_nativo = -1;
}

bool Descritor::valido() const
{
    return m_nativo >= 0;
}

Descritor Descritor::criaNovo(const QString &caminho, bool, Falha &falha)
{
    const int fd = abre(nome(caminho), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        falha = Falha::ultima();
        return {};
    }
    Descritor d(fd);
    // A cleaner may have taken the lock of the brand-new file and removed it before we locked
    // it: the name must still be ours once the lock is held.
    if (!trancaSemEsperar(fd) || !d.eOFicheiroDe(caminho)) {
        falha = Falha::doSistema(EEXIST);
        return {};
    }
    return d;
}

Descritor Descritor::abreParaLer(const QString &caminho, Falha &falha)
{
    const int fd = abreRegular(caminho, O_RDONLY, falha);
    return fd < 0 ? Descritor() : Descritor(fd);
}

Descritor Descritor::abreParaSincronizar(const QString &caminho, Falha &falha)
{
    const int fd = abreRegular(caminho, O_RDONLY, falha);
    if (fd < 0)
        return {};
    trancaSemEsperar(fd); // nobody else has a reason to hold it; not having it only loses protection
    return Descritor(fd);
}

bool Descritor::escreve(const char *dados, qint64 tamanho, Falha &falha)
{
    while (tamanho > 0) {
        const ssize_t n = ::write(m_nativo, dados, size_t(tamanho));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            falha = Falha::ultima();
            return false;
        }
        if (n == 0) { // no progress on a regular file: nothing more fits
            falha = Falha::doSistema(ENOSPC);
            return false;
        }
        dados += n;
        tamanho -= n;
    }
    return true;
}

qint64 Descritor::le(char *dados, qint64 tamanho, Falha &falha)
{
    for (;;) {
        const ssize_t n = ::read(m_nativo, dados, size_t(tamanho));
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            falha = Falha::ultima();
            return -1;
        }
    }
}

bool Descritor::sincroniza(Falha &falha)
{
#if defined(Q_OS_DARWIN)
    // fsync leaves the data in the drive's cache there.
    if (::fcntl(m_nativo, F_FULLFSYNC) == 0)
        return true;
#endif
#if defined(Q_OS_LINUX)
    const int r = ::fdatasync(m_nativo);
#else
    const int r = ::fsync(m_nativo);
#endif
    if (r != 0) {
        falha = Falha::ultima();
        return false;
    }
    return true;
}

bool Descritor::fecha(Falha &falha)
{
    const int fd = m_nativo;
    m_nativo = -1;
    // On Linux the descriptor is gone even after EINTR, and the data was synced before.
    if (::close(fd) != 0 && errno != EINTR) {
        falha = Falha::ultima();
        return false;
    }
    return true;
}

void Descritor::copiaPermissoesDe(const Descritor &origem)
{
    struct stat info {};
    if (::fstat(origem.m_nativo, &info) == 0)
        ::fchmod(m_nativo, info.st_mode & 0777);
}

bool Descritor::eOFicheiroDe(const QString &caminho) const
{
    struct stat aberto {};
    struct stat nomeado {};
    return ::fstat(m_nativo, &aberto) == 0 && ::lstat(nome(caminho).constData(), &nomeado) == 0
           && S_ISREG(nomeado.st_mode) && mesmoFicheiro(aberto, nomeado);
}

bool renomeia(const QString &origem, const QString &destino, Falha &falha)
{
    // rename() replaces a link at the destination and never writes through it.
    if (::rename(nome(origem).constData(), nome(destino).constData()) != 0) {
        falha = Falha::ultima();
        return false;
    }
    return true;
}

bool ligaAnterior(const QString &existente, const QString &copia, Descritor &aberto, Falha &falha)
{
    // Locked before the second name exists, so no cleaner can take it for a leftover.
    const int fd = abreRegular(existente, O_RDONLY, falha);
    if (fd < 0)
        return false;
    aberto = Descritor(fd);
    trancaSemEsperar(fd);
    if (::link(nome(existente).constData(), nome(copia).constData()) != 0) {
        switch (errno) {
        case EPERM:
        case EOPNOTSUPP:
        case EXDEV:
        case EMLINK:
        case ENOSYS:
            falha = Falha{Falha::Causa::Outra, 0, qt_error_string(errno)};
            break;
        default:
            falha = Falha::ultima();
        }
        return false;
    }
    if (!aberto.eOFicheiroDe(copia)) { // the file under `existente` changed meanwhile
        ::unlink(nome(copia).constData());
        falha = Falha::doSistema(EAGAIN);
        aberto = Descritor();
        return false;
    }
    return true;
}

bool sincronizaTodos(const std::vector<Descritor *> &ficheiros, Falha &falha, qsizetype *qual)
{
    if (qual)
        *qual = -1;
#if defined(Q_OS_LINUX)
    if (ficheiros.size() > 1) {
        // One syncfs per file system writes every file's data in one pass; since Linux 5.8 it
        // also reports a write-back error of any of them. Only when it fails are the files
        // synced one by one, to say which one it was.
        QList<dev_t> feitos;
        bool falhou = false;
        for (const Descritor *d : ficheiros) {
            struct stat info {};
            if (::fstat(d->nativo(), &info) != 0) {
                falhou = true;
                break;
            }
            if (feitos.contains(info.st_dev))
                continue;
            feitos.append(info.st_dev);
            if (::syncfs(d->nativo()) != 0) {
                falha = Falha::ultima();
                falhou = true;
                break;
            }
        }
        if (!falhou)
            return true;
    }
#endif
    for (std::size_t i = 0; i < ficheiros.size(); ++i) {
        if (!ficheiros[i]->sincroniza(falha)) {
            if (qual)
                *qual = qsizetype(i);
            return false;
        }
    }
    // syncfs failed and no single file does now: the error was another file's on that disk.
    return !falha;
}

bool sincronizaPasta(const QString &pasta, Falha &falha)
{
    const int fd = abre(nome(pasta), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        falha = Falha::ultima();
        return false;
    }
    const int r = ::fsync(fd);
    const int erro = errno;
    ::close(fd);
    // Some file systems cannot sync a folder and say so: their renames are as durable as it gets.
    if (r != 0 && erro != EINVAL && erro != EROFS && erro != EBADF && erro != ENOTSUP) {
        falha = Falha::doSistema(erro);
        return false;
    }
    return true;
}

bool apaga(const QString &caminho, Falha &falha)
{
    if (::unlink(nome(caminho).constData()) != 0 && errno != ENOENT) {
        falha = Falha::ultima();
        return false;
    }
    return true;
}

bool limpaSeAbandonado(const QString &caminho)
{
    Falha ignorada;
    const int fd = abreRegular(caminho, O_RDONLY, ignorada);
    if (fd < 0)
        return false;
    Descritor d(fd);
    // The lock is released only when its writer closes the file or dies.
    if (!trancaSemEsperar(fd) || !d.eOFicheiroDe(caminho))
        return false;
    return ::unlink(nome(caminho).constData()) == 0;
}

} // namespace qrx::sistema
