#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// The few file-system calls the partner-file writer needs that Qt does not give: checked
// writes and closes, data made durable, a lock that tells a live writer's temporary file from a
// dead one's, names that are never followed when they are links. One implementation for POSIX,
// one for Windows; nothing else in the suite calls the system for files directly.
namespace qrx::sistema {

struct Falha {
    enum class Causa { Nenhuma, DiscoCheio, SemPermissao, NaoExiste, JaExiste, Outra };
    Causa causa = Causa::Nenhuma;
    int codigo = 0;  // errno, or GetLastError() on Windows
    QString texto;   // the system's own text for it

    explicit operator bool() const { return causa != Causa::Nenhuma; }
    static Falha doSistema(int codigo);
    static Falha ultima(); // the calling thread's last system error
};

enum class Tipo { Inexistente, Regular, Ligacao, Pasta, Outro };

// What is at the name itself: a link is reported as a link, never as what it points to.
Tipo tipoDe(const QString &caminho, Falha *falha = nullptr);

// A file that exists under that name may be written by this user (a read-only file is not
// replaced behind the person's back).
bool podeSubstituir(const QString &caminho);

// An open file. Closing by the destructor is unchecked: only for files being dropped.
class Descritor {
public:
    Descritor() = default;
    ~Descritor();
    Descritor(Descritor &&outro) noexcept;
    Descritor &operator=(Descritor &&outro) noexcept;
    Descritor(const Descritor &) = delete;
    Descritor &operator=(const Descritor &) = delete;

    // Creates a file under a name that must not exist yet and takes its lock: while this stays
    // open, limpaSeAbandonado() leaves the name alone. `partilhaEscrita` lets another program
    // write into it by name meanwhile. Causa::JaExiste when the name is taken.
    static Descritor criaNovo(const QString &caminho, bool partilhaEscrita, Falha &falha);
    // Opens an existing regular file for reading; a link or anything else at the name is
    // refused, never opened through.
    static Descritor abreParaLer(const QString &caminho, Falha &falha);
    // Opens the file a name has now, for making it durable and keeping it locked.
    static Descritor abreParaSincronizar(const QString &caminho, Falha &falha);

    bool valido() const;
    // Whole buffer or failure: a short write is a failure.
    bool escreve(const char *dados, qint64 tamanho, Falha &falha);
    // Bytes read, 0 at the end, -1 on failure.
    qint64 le(char *dados, qint64 tamanho, Falha &falha);
    bool sincroniza(Falha &falha);
    bool fecha(Falha &falha);
    // The permissions of the file `origem` has open, given to this one.
    void copiaPermissoesDe(const Descritor &origem);
    // Whether `caminho` names this very file (not a link to it, not a newer file of that name).
    bool eOFicheiroDe(const QString &caminho) const;

#ifdef Q_OS_WIN
    using Nativo = void *; // HANDLE
#else
    using Nativo = int;
#endif
    // Takes charge of a handle the platform file opened.
    explicit Descritor(Nativo nativo) : m_nativo(nativo) {}
    Nativo nativo() const { return m_nativo; }

private:
    void liberta();
#ifdef Q_OS_WIN
    Nativo m_nativo = reinterpret_cast<void *>(-1);
#else
    Nativo m_nativo = -1;
#endif
};

// Puts `origem` in place of `destino`, replacing a file there; atomic, and `destino` is never
// followed when it is a link. Files of ours open under either name stay usable.
bool renomeia(const QString &origem, const QString &destino, Falha &falha);

// Gives the file at `existente` a second name `copia` and opens it there, locked as a
// temporary file. False with Falha::Causa::Outra and codigo 0 when the volume has no hard
// links (the caller copies instead).
bool ligaAnterior(const QString &existente, const QString &copia, Descritor &aberto, Falha &falha);

// The data of every file to the disk in as few steps as the system allows; `qual` receives the
// position of the file a failure belongs to when the system says.
bool sincronizaTodos(const std::vector<Descritor *> &ficheiros, Falha &falha, qsizetype *qual);

// The names in a folder, after renames and removals, to the disk.
bool sincronizaPasta(const QString &pasta, Falha &falha);

bool apaga(const QString &caminho, Falha &falha);

// Removes a temporary file left by a writer that is no longer running; a file another live
// process holds is left alone. True when it was removed.
bool limpaSeAbandonado(const QString &caminho);

} // namespace qrx::sistema
