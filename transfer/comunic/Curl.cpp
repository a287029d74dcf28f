/*
 * Wraps libcurl's easy handle and string list in owners that free them on destruction. A failure
 * code becomes a message using the detail libcurl wrote into the handle's error buffer.
 */
#include "Curl.h"

#include <TextoFalhaRede.h>

namespace qrx::comunic {

namespace {

// libcurl's global set-up, done once before the first handle (the program has one thread).
void iniciaCurl()
{
    // The function-local static makes curl_global_init run only on the first call; its result is
    // not acted on.
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciado;
}

} // namespace

CurlEasy::CurlEasy()
{
    iniciaCurl();
    m_curl = curl_easy_init();
    if (m_curl)
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_erro);
}

CurlEasy::~CurlEasy()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

QString CurlEasy::descricao(CURLcode codigo) const
{
    QString detalhe = QString::fromUtf8(m_erro).trimmed();
    if (detalhe.isEmpty())
        detalhe = QString::fromUtf8(curl_easy_strerror(codigo));
    return textoFalhaRede(int(codigo), detalhe);
}

CurlLista::CurlLista(const QStringList &textos)
{
    for (const QString &texto : textos)
        acrescenta(texto);
}

CurlLista::~CurlLista()
{
    curl_slist_free_all(m_lista);
}

void CurlLista::acrescenta(const QString &texto)
{
    // On failure, curl_slist_append returns null and leaves the old list in place, so the old
    // pointer is kept and the list is marked incomplete.
    if (curl_slist *nova = curl_slist_append(m_lista, texto.toUtf8().constData()))
        m_lista = nova;
    else
        m_completa = false;
}

CURLcode defineTexto(CURL *curl, CURLoption opcao, const QString &texto)
{
    const QByteArray utf8 = texto.toUtf8();
    return curl_easy_setopt(curl, opcao, utf8.constData());
}

} // namespace qrx::comunic
