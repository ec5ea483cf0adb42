#include "self_signed.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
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

// Runs openssl without a shell; its own output goes to our stderr, so a failure
// explains itself.
bool RunOpenssl(std::vector<std::string> arguments, std::string& error) {
  arguments.insert(arguments.begin(), "openssl");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // stdout belongs to our own start-up report.
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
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
    error = "openssl " + arguments[1] + " failed";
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
      RunOpenssl({"req", "-quiet", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key,
                  "-out", files.CaCertificate, "-days", "825", "-subj",
                  "/CN=Vantor Setup local test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                  "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
                 error) &&
      RunOpenssl({"req", "-quiet", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", files.Key,
                  "-out", request, "-subj", "/CN=localhost"},
                 error) &&
      RunOpenssl(
          {"x509", "-req", "-in", request, "-CA", files.CaCertificate, "-CAkey", ca_key, "-out",
           files.Certificate, "-days", "825", "-extfile", extensions, "-extensions", "server"},
          error);
  umask(old_mask);
  fs::remove(request, fs_error);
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
