/*
 * Runs form posts as transfers on one curl multi handle. Send sets up an easy handle and adds it
 * without waiting; Poll lets curl move data along and hands each finished handle to Finish, which
 * takes its Transfer out of the map and calls the reply. Curl writes into the map's entries
 * through raw pointers, so an entry must stay until its handle has left the multi handle.
 */
#include "engine/platform/https_transport.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <map>

namespace tharn {
namespace {

constexpr size_t kLargestAnswer = 32 << 20;
constexpr long kConnectSeconds = 15;
// A request without a time-out waits for its answer however long it takes, but not for a host
// that has gone: the connection is probed once it has been quiet this long.
constexpr long kQuietSeconds = 30;

// Curl takes a return that differs from `count` as a failure, so an answer that would grow past 32
// MiB ends its transfer with a write error, which Finish reports in `error`.
size_t AppendToText(char* data, size_t, size_t count, void* target) {
  auto& text = *static_cast<std::string*>(target);
  if (text.size() + count > kLargestAnswer) return 0;
  text.append(data, count);
  return count;
}

class HttpsTransport : public WebTransport {
 public:
  explicit HttpsTransport(std::filesystem::path caFile) : caFile_(std::move(caFile)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
  }

  // Transfers still under way are dropped here without calling their replies.
  ~HttpsTransport() override {
    while (!transfers_.empty()) Remove(transfers_.begin()->first);
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
  }

  void Send(WebRequest request, Reply reply) override {
    CURL* easy = curl_easy_init();
    if (!easy) throw std::bad_alloc();
    // Map nodes do not move, so the address of `text` given to curl below holds while other
    // requests come and go.
    Transfer& transfer = transfers_[easy];
    transfer.reply = std::move(reply);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Curl must copy the body, because the encoded string is gone at the end of this statement.
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, EncodeForm(request.form).c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendToText);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.text);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // 1.5 seconds become 1500; 0 means no limit to curl.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout * 1000));
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPIDLE, kQuietSeconds);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPINTVL, 10L);
    if (!caFile_.empty()) {
      curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
      curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    curl_multi_add_handle(multi_, easy);
  }

  void Poll() override {
    if (transfers_.empty()) return;
    int count = 0;
    curl_multi_perform(multi_, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
      // Both values are passed by copy, since removing the handle in Finish invalidates the
      // message.
      if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
    }
  }

 private:
  struct Transfer {
    Reply reply;
    std::string text;
  };

  void Finish(CURL* easy, CURLcode result) {
    long status = 0;
    // The status has to be read before Remove destroys the handle.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    Transfer transfer = Remove(easy);
    Answer answer{.text = std::move(transfer.text)};
    if (result != CURLE_OK) {
      answer.error = curl_easy_strerror(result);
    } else if (status < 200 || status >= 300) {
      answer.error = fmt::format("HTTP {}", status);
    }
    // The entry is already out of the map, so the reply may send another request.
    transfer.reply(std::move(answer));
  }

  Transfer Remove(CURL* easy) {
    curl_multi_remove_handle(multi_, easy);
    Transfer transfer = std::move(transfers_.extract(easy).mapped());
    curl_easy_cleanup(easy);
    return transfer;
  }

  std::filesystem::path caFile_;
  CURLM* multi_ = nullptr;
  std::map<CURL*, Transfer> transfers_;
};

}  // namespace

std::unique_ptr<WebTransport> MakeHttpsTransport(std::filesystem::path caFile) {
  return std::make_unique<HttpsTransport>(std::move(caFile));
}

}  // namespace tharn
