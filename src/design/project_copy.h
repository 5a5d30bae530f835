#pragma once
// A private copy of a project's databases, opened, with a message service that shows nothing:
// work that prepares or designs columns again without touching the user's project (the
// report's diagrams and solution steps) runs on it.
#include <QString>
#include <QTemporaryDir>

#include "common/message_service.h"
#include "common/process_state.h"
#include "store/project.h"

namespace dorvek {

class ProjectCopy {
  public:
    // Throws StoreError when the copy cannot be made or opened.
    explicit ProjectCopy(const QString& projectFolder);
    ~ProjectCopy();
    ProjectCopy(const ProjectCopy&) = delete;
    ProjectCopy& operator=(const ProjectCopy&) = delete;

    Project& Opened() { return project_; }
    MessageService& Messages() { return messages_; }

  private:
    QTemporaryDir scratch_;
    ProcessState state_;
    HeadlessMessagePlatform platform_;
    MessageService messages_{state_, platform_};
    Project project_{state_};
};

}  // namespace dorvek
