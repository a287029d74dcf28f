#include "PlataformaFicheiros.h"

#include <QDir>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstring>
#include <string>

// On Windows the lock that protects a live writer's temporary file is simply its open handle:
// the cleaner opens with no sharing at all, which fails while any other handle is open.
// Every handle of ours shares delete, so that renames by name work while we hold the files.
// Temporary files are not given the hidden attribute: a producer that opens its path with
// CREATE_ALWAYS would be refused, and the attribute would follow the file to its final name.

namespace qrx::sistema {

namespace {

#ifndef ERROR_DISK_QUOTA_EXCEEDED
constexpr DWORD ERROR_DISK_QUOTA_EXCEEDED = 1295; // older SDK headers lack it
#endif

constexpr DWORD PartilhaTudo = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring caminhoNativo(const QString &caminho)
{
    QString n = QDir::toNativeSeparators(caminho);
    // Paths past MAX_PATH need the extended prefix (and are then taken literally).
    if (n.size() >= MAX_PATH - 12 && !n.startsWith(QLatin1String("\\\\?\\"))) {
        if (n.startsWith(QLatin1String("\\\\")))
            n = QLatin1String("\\\\?\\UNC\\") + n.mid(2);
        else if (n.size() > 2 && n.at(1) == u':')
            n = QLatin1String("\\\\?\\") + n;
    }
    return n.toStdWString();
}

HANDLE invalido()
{
    return INVALID_HANDLE_VALUE;
}

// Symbolic links and junctions name another file; other reparse points (cloud placeholders,
// deduplicated files) hold their own data.
bool eLigacao(const FILE_ATTRIBUTE_TAG_INFO &info)
{
    return (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(info.ReparseTag);
}

Tipo tipoDoAberto(HANDLE h)
{
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (!GetFileInformationByHandleEx(h, FileAttributeTagInfo, &info, sizeof info))
        return Tipo::Outro;
    if (eLigacao(info))
        return Tipo::Ligacao;
    if (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Tipo::Pasta;
    return GetFileType(h) == FILE_TYPE_DISK ? Tipo::Regular : Tipo::Outro;
}

struct Identidade {
    FILE_ID_INFO id{};
    bool valida = false;
};

Identidade identidade(HANDLE h)
{
    Identidade r;
    if (GetFileInformationByHandleEx(h, FileIdInfo, &r.id, sizeof r.id)) {
        r.valida = true;
        return r;
    }
    // Volumes without 128-bit ids: the classic 64-bit index.
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(h, &info)) {
        r.id.VolumeSerialNumber = info.dwVolumeSerialNumber;
        const quint64 indice = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        memcpy(r.id.FileId.Identifier, &indice, sizeof indice);
        r.valida = true;
    }
    return r;
}

bool mesmo(const Identidade &a, const Identidade &b)
{
    return a.valida && b.valida && a.id.VolumeSerialNumber == b.id.VolumeSerialNumber
           && memcmp(a.id.FileId.Identifier, b.id.FileId.Identifier, sizeof a.id.FileId.Identifier) == 0;
}

// Opens a regular file by name without going through a link at the name.
HANDLE abreRegular(const QString &caminho, DWORD acesso, DWORD flags, Falha &falha)
{
    const std::wstring n = caminhoNativo(caminho);
    HANDLE h = CreateFileW(n.c_str(), acesso, PartilhaTudo, nullptr, OPEN_EXISTING,
                           flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == invalido()) {
        falha = Falha::ultima();
        return h;
    }
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (tipoDoAberto(h) != Tipo::Regular
        || !GetFileInformationByHandleEx(h, FileAttributeTagInfo, &info, sizeof info)) {
        CloseHandle(h);
        falha = Falha::doSistema(ERROR_INVALID_PARAMETER);
        return invalido();
    }
    if (!(info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return h;
    // A placeholder or similar: its data is read through the normal path; the same file only.
    HANDLE dados = CreateFileW(n.c_str(), acesso, PartilhaTudo, nullptr, OPEN_EXISTING, flags, nullptr);
    const bool igual = dados != invalido() && mesmo(identidade(h), identidade(dados));
    if (!igual) {
        falha = dados == invalido() ? Falha::ultima() : Falha::doSistema(ERROR_INVALID_PARAMETER);
        if (dados != invalido())
            CloseHandle(dados);
        CloseHandle(h);
        return invalido();
    }
    CloseHandle(h);
    return dados;
}

QString textoSistema(DWORD codigo)
{
    wchar_t *texto = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, codigo, 0, reinterpret_cast<wchar_t *>(&texto), 0, nullptr);
    QString r = n ? QString::fromWCharArray(texto, int(n)).trimmed() : QString::number(codigo);
    if (texto)
        LocalFree(texto);
    return r;
}

} // namespace

Falha Falha::doSistema(int codigo)
{
    Falha f;
    f.codigo = codigo;
    switch (DWORD(codigo)) {
    case ERROR_SUCCESS:
        return f;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
    case ERROR_DISK_QUOTA_EXCEEDED:
        f.causa = Causa::DiscoCheio;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
        f.causa = Causa::SemPermissao;
        break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        f.causa = Causa::NaoExiste;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        f.causa = Causa::JaExiste;
        break;
    default:
        f.causa = Causa::Outra;
    }
    f.texto = textoSistema(DWORD(codigo));
    return f;
}

Falha Falha::ultima()
{
    return doSistema(int(GetLastError()));
}

Tipo tipoDe(const QString &caminho, Falha *falha)
{
    const std::wstring n = caminhoNativo(caminho);
    HANDLE h = CreateFileW(n.c_str(), FILE_READ_ATTRIBUTES, PartilhaTudo, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == invalido()) {
        const DWORD erro = GetLastError();
        if (falha && erro != ERROR_FILE_NOT_FOUND && erro != ERROR_PATH_NOT_FOUND)
            *falha = Falha::doSistema(int(erro));
        return Tipo::Inexistente;
    }
    const Tipo tipo = tipoDoAberto(h);
    CloseHandle(h);
    return tipo;
}

bool podeSubstituir(const QString &caminho)
{
    const DWORD atributos = GetFileAttributesW(caminhoNativo(caminho).c_str());
    return atributos != INVALID_FILE_ATTRIBUTES && !(atributos & FILE_ATTRIBUTE_READONLY);
}

Descritor::~Descritor()
{
    liberta();
}

Descritor::Descritor(Descritor &&outro) noexcept : m_nativo(outro.m_nativo)
{
    outro.m_nativo = invalido();
}

Descritor &Descritor::operator=(Descritor &&outro) noexcept
{
    if (this != &outro) {
        liberta();
        m_nativo = outro.m_nativo;
        outro.m_nativo = invalido();
    }
    return *this;
}

void Descritor::liberta()
{
    if (m_nativo != invalido())
        CloseHandle(m_nativo);
    m_nativo = invalido();
}

bool Descritor::valido() const
{
    return m_nativo != invalido();
}

Descritor Descritor::criaNovo(const QString &caminho, bool partilhaEscrita, Falha &falha)
{
    const DWORD partilha = FILE_SHARE_READ | FILE_SHARE_DELETE | (partilhaEscrita ? FILE_SHARE_WRITE : 0);
    HANDLE h = CreateFileW(caminhoNativo(caminho).c_str(), GENERIC_READ | GENERIC_WRITE, partilha, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == invalido()) {
        falha = Falha::ultima();
        return {};
    }
    return Descritor(h);
}

Descritor Descritor::abreParaLer(const QString &caminho, Falha &falha)
{
    HANDLE h = abreRegular(caminho, GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN, falha);
    return h == invalido() ? Descritor() : Descritor(h);
}

Descritor Descritor::abreParaSincronizar(const QString &caminho, Falha &falha)
{
    // FlushFileBuffers needs write access.
    HANDLE h = abreRegular(caminho, GENERIC_READ | GENERIC_WRITE, 0, falha);
    return h == invalido() ? Descritor() : Descritor(h);
}

bool Descritor::escreve(const char *dados, qint64 tamanho, Falha &falha)
{
    while (tamanho > 0) {
        const DWORD pedido = DWORD(qMin<qint64>(tamanho, 1 << 30));
        DWORD escritos = 0;
        if (!WriteFile(m_nativo, dados, pedido, &escritos, nullptr)) {
            falha = Falha::ultima();
            return false;
        }
        if (escritos == 0) {
            falha = Falha::doSistema(ERROR_DISK_FULL);
            return false;
        }
        dados += escritos;
        tamanho -= escritos;
    }
    return true;
}

qint64 Descritor::le(char *dados, qint64 tamanho, Falha &falha)
{
    DWORD lidos = 0;
    if (!ReadFile(m_nativo, dados, DWORD(qMin<qint64>(tamanho, 1 << 30)), &lidos, nullptr)) {
        if (GetLastError() == ERROR_HANDLE_EOF)
            return 0;
        falha = Falha::ultima();
        return -1;
    }
    return lidos;
}

bool Descritor::sincroniza(Falha &falha)
{
    if (!FlushFileBuffers(m_nativo)) {
        falha = Falha::ultima();
        return false;
    }
    return true;
}

bool Descritor::fecha(Falha &falha)
{
    HANDLE h = m_nativo;
    m_nativo = invalido();
    if (!CloseHandle(h)) {
        falha = Falha::ultima();
        return false;
    }
    return true;
}

void Descritor::copiaPermissoesDe(const Descritor &)
{
    // The new file takes the folder's inherited access rules, as any new file there; a
    // read-only file was refused before.
}

bool Descritor::eOFicheiroDe(const QString &caminho) const
{
    HANDLE h = CreateFileW(caminhoNativo(caminho).c_str(), FILE_READ_ATTRIBUTES, PartilhaTudo, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == invalido())
        return false;
    const bool igual = tipoDoAberto(h) == Tipo::Regular && mesmo(identidade(h), identidade(m_nativo));
    CloseHandle(h);
    return igual;
}

bool renomeia(const QString &origem, const QString &destino, Falha &falha)
{
    // Replaces a link at the destination itself; write-through: the new name is on the disk
    // when this returns.
    if (!MoveFileExW(caminhoNativo(origem).c_str(), caminhoNativo(destino).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        falha = Falha::ultima();
        return false;
    }
    return true;
}

bool ligaAnterior(const QString &existente, const QString &copia, Descritor &aberto, Falha &falha)
{
    // Open before the second name exists: no cleaner can take that name for a leftover.
    HANDLE h = abreRegular(existente, GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN, falha);
    if (h == invalido())
        return false;
    aberto = Descritor(h);
    if (!CreateHardLinkW(caminhoNativo(copia).c_str(), caminhoNativo(existente).c_str(), nullptr)) {
        const DWORD erro = GetLastError();
        switch (erro) {
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SAME_DEVICE:
        case ERROR_TOO_MANY_LINKS:
            falha = Falha{Falha::Causa::Outra, 0, textoSistema(erro)};
            break;
        default:
            falha = Falha::doSistema(int(erro));
        }
        return false;
    }
    if (!aberto.eOFicheiroDe(copia)) {
        DeleteFileW(caminhoNativo(copia).c_str());
        falha = Falha::doSistema(ERROR_INVALID_PARAMETER);
        aberto = Descritor();
        return false;
    }
    return true;
}

bool sincronizaTodos(const std::vector<Descritor *> &ficheiros, Falha &falha, qsizetype *qual)
{
    if (qual)
        *qual = -1;
    for (std::size_t i = 0; i < ficheiros.size(); ++i) {
        if (!ficheiros[i]->sincroniza(falha)) {
            if (qual)
                *qual = qsizetype(i);
            return false;
        }
    }
    return true;
}

bool sincronizaPasta(const QString &, Falha &)
{
    // Renames were written through (MOVEFILE_WRITE_THROUGH); NTFS keeps its folders in its
    // journal.
    return true;
}

bool apaga(const QString &caminho, Falha &falha)
{
    if (!DeleteFileW(caminhoNativo(caminho).c_str())) {
        const DWORD erro = GetLastError();
        if (erro == ERROR_FILE_NOT_FOUND || erro == ERROR_PATH_NOT_FOUND)
            return true;
        falha = Falha::doSistema(int(erro));
        return false;
    }
    return true;
}

bool limpaSeAbandonado(const QString &caminho)
{
    // No sharing: refused while any process still has the file open.
    HANDLE h = CreateFileW(caminhoNativo(caminho).c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == invalido())
        return false;
    bool removido = false;
    if (tipoDoAberto(h) == Tipo::Regular) {
        FILE_DISPOSITION_INFO apagar{};
        apagar.DeleteFile = TRUE;
        removido = SetFileInformationByHandle(h, FileDispositionInfo, &apagar, sizeof apagar);
    }
    CloseHandle(h);
    return removido;
}

} // namespace qrx::sistema
