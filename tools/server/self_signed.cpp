#include "self_signed.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace vantor::server {
namespace {

namespace fs = std::filesystem;

constexpr const char* kServerExtensions =
    "[server]\n"
    "basicConstraints = critical, CA:FALSE\n"
    "keyUsage = critical, digitalSignature, keyEncipherment\n"
    "extendedKeyUsage = serverAuth\n"
    "subjectAltName = DNS:localhost, DNS:127.0.0.1, IP:127.0.0.1\n"
    "subjectKeyIdentifier = hash\n"
    "authorityKeyIdentifier = keyid, issuer\n";

// Runs openssl without a shell. Its chatter (key generation prints progress
// marks) goes to `log`, which is shown only when it fails.
bool RunOpenssl(std::vector<std::string> arguments, const std::string& log, std::string& error) {
  arguments.insert(arguments.begin(), "openssl");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error = "cannot start openssl (is it installed?)";
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = "lost the openssl process";
      return false;
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::ifstream in(log);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    error.assign("openssl ").append(arguments[1]).append(" failed:\n").append(output);
    return false;
  }
  return true;
}

}  // namespace

bool MakeSelfSigned(const std::string& dir, SelfSignedFiles& files, std::string& error) {
  const fs::path folder = fs::absolute(dir);
  files.CaCertificate = (folder / "ca.pem").string();
  files.Certificate = (folder / "server.pem").string();
  files.Key = (folder / "server.key").string();
  std::error_code fs_error;
  if (fs::exists(files.CaCertificate, fs_error) && fs::exists(files.Certificate, fs_error) &&
      fs::exists(files.Key, fs_error)) {
    return true;
  }
  fs::create_directories(folder, fs_error);
  if (fs_error) {
    error = "cannot make the folder " + folder.string();
    return false;
  }
  const std::string ca_key = (folder / "ca.key").string();
  const std::string request = (folder / "server.csr").string();
  const std::string extensions = (folder / "server.ext").string();
  const std::string log = (folder / "openssl.log").string();
  {
    std::ofstream out(extensions, std::ios::trunc);
    out << kServerExtensions;
    if (!out.flush()) {
      error = "cannot write " + extensions;
      return false;
    }
  }
  // Keys are born private rather than tightened afterwards.
  const mode_t old_mask = umask(077);
  const bool made =
      RunOpenssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out",
                  files.CaCertificate, "-days", "825", "-subj", "/CN=Vantor Setup local test CA",
                  "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                  "keyUsage=critical,keyCertSign,cRLSign"},
                 log, error) &&
      RunOpenssl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", files.Key, "-out",
                  request, "-subj", "/CN=localhost"},
                 log, error) &&
      RunOpenssl(
          {"x509", "-req", "-in", request, "-CA", files.CaCertificate, "-CAkey", ca_key, "-out",
           files.Certificate, "-days", "825", "-extfile", extensions, "-extensions", "server"},
          log, error);
  umask(old_mask);
  fs::remove(request, fs_error);
  fs::remove(log, fs_error);
  if (!made) {
    // No half-made set: the next start must make all of it again.
    fs::remove(files.CaCertificate, fs_error);
    fs::remove(files.Certificate, fs_error);
    fs::remove(files.Key, fs_error);
    return false;
  }
  chmod(files.CaCertificate.c_str(), 0644);
  chmod(files.Certificate.c_str(), 0644);
  return true;
}

}  // namespace vantor::server
