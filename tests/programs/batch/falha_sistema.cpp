// Preloaded into qrxedi-batch by the fault tests (LD_PRELOAD): at one chosen system call the
// process is killed, as by kill -9, or stopped, so that the test can change the world under it
// (corrupt or remove the database) and let it go on.
//
//   QRX_FALHA=CHAMADA:N:ACCAO[:CAMINHO]
//
// CHAMADA is write, pwrite64, pread64, fdatasync, fsync, syncfs, rename or unlink; N counts only the calls
// on a path that contains CAMINHO (that ends with it when CAMINHO ends in "$"); for rename the path
// is the new name. ACCAO: "mata" kills before the call, "mata-depois" right after it, "para" stops
// before it (SIGSTOP) and carries on with the call once continued.
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace {

struct Falha {
    bool lida = false;
    std::string chamada;
    long vez = 0;
    std::string accao;
    std::string caminho;
    std::atomic<long> contadas{0};
};

Falha &falha()
{
    static Falha f;
    if (!f.lida) {
        f.lida = true;
        const char *texto = getenv("QRX_FALHA");
        if (texto) {
            std::string resto = texto;
            std::string partes[4];
            for (int i = 0; i < 4; ++i) {
                const std::size_t fim = i < 3 ? resto.find(':') : std::string::npos;
                partes[i] = resto.substr(0, fim);
                if (fim == std::string::npos)
                    break;
                resto.erase(0, fim + 1);
            }
            f.chamada = partes[0];
            f.vez = atol(partes[1].c_str());
            f.accao = partes[2];
            f.caminho = partes[3];
        }
    }
    return f;
}

bool caminhoServe(const Falha &f, const char *caminho)
{
    if (f.caminho.empty())
        return true;
    if (!caminho)
        return false;
    const std::string c = caminho;
    if (f.caminho.back() == '$') {
        const std::string fim = f.caminho.substr(0, f.caminho.size() - 1);
        return c.size() >= fim.size() && c.compare(c.size() - fim.size(), fim.size(), fim) == 0;
    }
    return c.find(f.caminho) != std::string::npos;
}

std::string caminhoDe(int fd)
{
    char ligacao[64];
    snprintf(ligacao, sizeof ligacao, "/proc/self/fd/%d", fd);
    char alvo[4096];
    const ssize_t n = readlink(ligacao, alvo, sizeof alvo - 1);
    return n > 0 ? std::string(alvo, std::size_t(n)) : std::string();
}

// True when this call is the chosen one and must be killed after it is made.
bool antes(const char *chamada, const char *caminho)
{
    Falha &f = falha();
    if (f.chamada != chamada || !caminhoServe(f, caminho))
        return false;
    if (++f.contadas != f.vez)
        return false;
    if (f.accao == "mata")
        raise(SIGKILL);
    else if (f.accao == "para")
        raise(SIGSTOP);
    return f.accao == "mata-depois";
}

bool antesFd(const char *chamada, int fd)
{
    const Falha &f = falha();
    if (f.chamada != chamada)
        return false;
    return antes(chamada, caminhoDe(fd).c_str());
}

template <class F>
F seguinte(const char *nome)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *dados, size_t tamanho)
{
    static const auto real = seguinte<ssize_t (*)(int, const void *, size_t)>("write");
    const bool depois = antesFd("write", fd);
    const ssize_t r = real(fd, dados, tamanho);
    if (depois)
        raise(SIGKILL);
    return r;
}

ssize_t pwrite64(int fd, const void *dados, size_t tamanho, off64_t posicao)
{
    static const auto real = seguinte<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    const bool depois = antesFd("pwrite64", fd);
    const ssize_t r = real(fd, dados, tamanho, posicao);
    if (depois)
        raise(SIGKILL);
    return r;
}

ssize_t pread64(int fd, void *dados, size_t tamanho, off64_t posicao)
{
    static const auto real = seguinte<ssize_t (*)(int, void *, size_t, off64_t)>("pread64");
    const bool depois = antesFd("pread64", fd);
    const ssize_t r = real(fd, dados, tamanho, posicao);
    if (depois)
        raise(SIGKILL);
    return r;
}

int fdatasync(int fd)
{
    static const auto real = seguinte<int (*)(int)>("fdatasync");
    const bool depois = antesFd("fdatasync", fd);
    const int r = real(fd);
    if (depois)
        raise(SIGKILL);
    return r;
}

int fsync(int fd)
{
    static const auto real = seguinte<int (*)(int)>("fsync");
    const bool depois = antesFd("fsync", fd);
    const int r = real(fd);
    if (depois)
        raise(SIGKILL);
    return r;
}

int syncfs(int fd)
{
    static const auto real = seguinte<int (*)(int)>("syncfs");
    const bool depois = antesFd("syncfs", fd);
    const int r = real(fd);
    if (depois)
        raise(SIGKILL);
    return r;
}

int rename(const char *origem, const char *destino)
{
    static const auto real = seguinte<int (*)(const char *, const char *)>("rename");
    const bool depois = antes("rename", destino);
    const int r = real(origem, destino);
    if (depois)
        raise(SIGKILL);
    return r;
}

int unlink(const char *caminho)
{
    static const auto real = seguinte<int (*)(const char *)>("unlink");
    const bool depois = antes("unlink", caminho);
    const int r = real(caminho);
    if (depois)
        raise(SIGKILL);
    return r;
}

} // extern "C"
