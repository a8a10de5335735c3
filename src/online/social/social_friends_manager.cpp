#include "online/social/social_friends_manager.h"

namespace vallundo {

REGISTER_COMPONENT(SocialFriendsManager);

}  // namespace vallundo
