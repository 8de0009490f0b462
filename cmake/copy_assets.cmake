# cmake -DFROM=<assets> -DTO=<folder> -P copy_assets.cmake: copies the assets beside the
# executables, keeping each file's modification time. The content image names the times
# of the files it was made from and stands in for them only while these match.
file(COPY ${FROM}/ DESTINATION ${TO})
