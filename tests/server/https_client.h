// One keep-alive connection to a real server, trusting only the given certificate.
#pragma once

#include <curl/curl.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form_fields.h"
#include "game/data/cst.h"
#include "server/http/message.h"

namespace tharn::server {

class HttpsClient {
 public:
  // `from` is the loopback address to connect from, as if from another machine.
  HttpsClient(std::string url, const std::filesystem::path& certificate,
              const std::string& from = {})
      : url_(std::move(url)) {
    url_.pop_back();  // the closing slash
    if (!from.empty()) curl_easy_setopt(curl_.get(), CURLOPT_INTERFACE, ("host!" + from).c_str());
    curl_easy_setopt(curl_.get(), CURLOPT_CAINFO, certificate.c_str());
    curl_easy_setopt(curl_.get(), CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl_.get(), CURLOPT_PROXY, "");
    curl_easy_setopt(curl_.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_.get(), CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, &Append);
  }

  // Nothing when no answer came.
  std::optional<Response> Post(const std::string& endpoint, const Fields& fields) {
    return Send(fmt::format("{}{}.php", Cst::API_PATH, endpoint), Encode(fields));
  }

  // A GET when there is no body. `headers` are added to the request, or replace curl's own.
  std::optional<Response> Send(const std::string& path, const std::optional<std::string>& body,
                               const std::vector<std::string>& headers = {}) {
    Response response;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> list(nullptr, curl_slist_free_all);
    for (const std::string& header : headers)
      list.reset(curl_slist_append(list.release(), header.c_str()));
    curl_easy_setopt(curl_.get(), CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(curl_.get(), CURLOPT_URL, (url_ + path).c_str());
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &response.body);
    if (body) {
      curl_easy_setopt(curl_.get(), CURLOPT_POSTFIELDS, body->c_str());
    } else {
      curl_easy_setopt(curl_.get(), CURLOPT_HTTPGET, 1L);
    }
    failure_ = curl_easy_perform(curl_.get());
    if (failure_ != CURLE_OK) return std::nullopt;
    response.status = static_cast<Status>(Info(CURLINFO_RESPONSE_CODE));
    return response;
  }

  bool ReusedConnection() const { return Info(CURLINFO_NUM_CONNECTS) == 0; }
  // Why the last request got no answer.
  CURLcode Failure() const { return failure_; }

 private:
  static size_t Append(char* data, size_t, size_t size, void* text) {
    static_cast<std::string*>(text)->append(data, size);
    return size;
  }

  long Info(CURLINFO what) const {
    long value = 0;
    curl_easy_getinfo(curl_.get(), what, &value);
    return value;
  }

  std::string url_;
  CURLcode failure_ = CURLE_OK;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl_{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace tharn::server
