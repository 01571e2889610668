# Sourced by scripts/run, scripts/bench and scripts/screenshots: every outside address of the
# deployment settings that is not set already points at 127.0.0.1, and the program refuses any
# other, so nothing run from this repository reaches the product's public servers.
# The names are DeploymentConfig's list of addresses (lib/core/config/deployment_config.cpp):
# the REST base, from which the server's own sockets are derived, and every third-party
# service that has a built-in address; test_loopback_settings holds the two lists equal.
export KAVSAR_LOOPBACK_ONLY=1
export KAVSAR_API_BASE=${KAVSAR_API_BASE:-https://127.0.0.1:9/api/}
export KAVSAR_PROBE_TARGETS=${KAVSAR_PROBE_TARGETS:-127.0.0.1:9}
for name in CHAT_COMPLETION_BASE IDENTITY_PROVIDER_BASE TELEGRAM_LOGIN_BASE MAP_TILES_BASE \
            ADDRESS_SEARCH_BASE WEB_SHOP_BASE GOOGLE_MAPS_BASE YANDEX_MAPS_BASE TELEGRAM_WEB_BASE \
            VIDEO_PLAYER_BASE; do
  var=KAVSAR_$name
  export "$var"="${!var:-http://127.0.0.1:9/}"
done
